/*
 * Checks an address against a few accepted schemes and passes it to one handler shared by the
 * whole process. Open checks before it looks for a handler, so a refused address never reaches
 * one, and OpenWithSdl leaves that check to Open.
 */
#include "platform/services/UrlOpener.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/services/Log.h"

namespace platform {

namespace {

UrlOpener::Handler& CurrentHandler() {
  static UrlOpener::Handler handler;
  return handler;
}

bool StartsWith(const std::string& text, const char* prefix) {
  const std::string p(prefix);
  if (text.size() < p.size()) return false;
  for (std::size_t i = 0; i < p.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != p[i]) return false;
  }
  return true;
}

}  // namespace

bool UrlOpener::IsAllowed(const std::string& url) {
  // Control characters or spaces would let an address be read two ways.
  const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f;
  });
  if (!clean) return false;
  return (StartsWith(url, "https://") && url.size() > 8) || StartsWith(url, "market://") ||
         StartsWith(url, "itms-apps://");
}

bool UrlOpener::Open(const std::string& url) {
  if (!IsAllowed(url)) {
    Log::Warn("OpenURL", "refused an address that is not https");
    return false;
  }
  const Handler& handler = CurrentHandler();
  if (!handler) {
    Log::Write("OpenURL", "no browser in this run");
    return false;
  }
  return handler(url);
}

UrlOpener::Handler UrlOpener::SetHandler(Handler handler) {
  // Returns the previous handler so that a caller can put it back; an empty one makes Open return
  // false.
  return std::exchange(CurrentHandler(), std::move(handler));
}

bool UrlOpener::OpenWithSdl(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Warn("OpenURL", std::string("cannot open the browser: ") + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace platform
