#include "platform/services/UrlOpener.h"

#include <SDL.h>

#include <utility>

#include "platform/services/Log.h"

namespace platform {

namespace {

UrlOpener::Opener& Current() {
  static UrlOpener::Opener opener;
  return opener;
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

bool UrlOpener::Allowed(const std::string& url) {
  // No quoting or spaces: the address reaches the desktop's opener whole.
  for (char c : url) {
    if (static_cast<unsigned char>(c) <= ' ' || c == '"' || c == '\'' || c == '`' || c == '\\')
      return false;
  }
  return StartsWith(url, "https://") || StartsWith(url, "market://");
}

bool UrlOpener::Open(const std::string& url) {
  if (!Allowed(url)) {
    Log::Write("UrlOpener", "refused " + url);
    return false;
  }
  Log::Write("UrlOpener", "open " + url);
  if (Current()) return Current()(url);
  return true;
}

UrlOpener::Opener UrlOpener::SetOpener(Opener opener) { return std::exchange(Current(), opener); }

bool UrlOpener::OpenWithSdl(const std::string& url) {
  // A desktop has no store app: a store page opens as its web page.
  static constexpr char kStore[] = "market://details?id=";
  std::string address = url;
  if (StartsWith(url, kStore))
    address = "https://play.google.com/store/apps/details?id=" + url.substr(sizeof(kStore) - 1);
  return SDL_OpenURL(address.c_str()) == 0;
}

}  // namespace platform
