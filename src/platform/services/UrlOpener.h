#pragma once

#include <functional>
#include <string>

namespace platform {

// Opens an address in the system browser or store. Only https and the
// store schemes are ever opened, and never through a shell. Until the
// program installs a handler (the SDL one), nothing is opened: tests and
// bots never start a browser.
class UrlOpener {
 public:
  using Handler = std::function<bool(const std::string& url)>;

  // False when the address is not allowed, no handler is installed, or the
  // handler failed.
  static bool Open(const std::string& url);
  static bool IsAllowed(const std::string& url);

  // Replaces the handler; returns the previous one.
  static Handler SetHandler(Handler handler);
  // SDL_OpenURL.
  static bool OpenWithSdl(const std::string& url);
};

}  // namespace platform
