#pragma once

#include <functional>
#include <string>

namespace platform {

// Opens web and store addresses in the system's browser or store app.
// Only https and store (market) addresses open; anything else is refused.
// Without an opener installed (headless runs, tests) the address is only
// logged; the window installs one that asks the desktop to open it.
class UrlOpener {
 public:
  using Opener = std::function<bool(const std::string& url)>;

  static bool Allowed(const std::string& url);
  // True when the address was allowed and handed on.
  static bool Open(const std::string& url);
  // Replaces the opener; returns the previous one.
  static Opener SetOpener(Opener opener);
  // The opener of the SDL backend (SDL_OpenURL).
  static bool OpenWithSdl(const std::string& url);
};

}  // namespace platform
