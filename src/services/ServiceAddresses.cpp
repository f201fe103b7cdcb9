/*
 * Reads each online address, id and key from the service settings with a built-in fallback, and
 * joins bases to paths. Nothing is cached here, so each call asks the settings again.
 */
#include "services/ServiceAddresses.h"

#include "platform/services/ServiceSettings.h"

namespace {

// Addresses are joined as base + path: a base written with a final slash
// would double it.
std::string TrimSlash(std::string base) {
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base;
}

}  // namespace

std::string ServiceAddresses::Get(const char* key, const char* fallback) {
  return platform::ServiceSettings::Current().Get(key, fallback);
}

std::string ServiceAddresses::DataServerUrl() {
  const std::string host = TrimSlash(Get(DATA_SERVER, ""));
  // With no host the path is left off too, so callers can take an empty result to mean the server
  // is off.
  if (host.empty()) return {};
  return host + Get(DATA_SERVER_PATH, DEFAULT_DATA_SERVER_PATH);
}

std::string ServiceAddresses::DataServerPlatform() {
  return Get(DATA_SERVER_PLATFORM, DEFAULT_PLATFORM);
}

std::string ServiceAddresses::PictureBase() {
  // Falls back twice: the picture base, then the graph setting, then the default graph address.
  // The inner string lives until the whole expression ends, so its c_str() stays valid for the
  // outer call.
  return TrimSlash(Get(FACEBOOK_PICTURE_BASE, Get(FACEBOOK_GRAPH, DEFAULT_GRAPH).c_str()));
}

std::string ServiceAddresses::SharePage() { return Get(SHARE_PAGE, DEFAULT_SHARE_PAGE); }

std::string ServiceAddresses::SharePicture() { return Get(SHARE_PICTURE, DEFAULT_SHARE_PICTURE); }

platform::DeviceLoginSocial::Config ServiceAddresses::SocialConfig() {
  platform::DeviceLoginSocial::Config c;
  c.graphUrl = TrimSlash(Get(FACEBOOK_GRAPH, DEFAULT_GRAPH));
  c.appId = Get(FACEBOOK_APP_ID, "");
  c.clientToken = Get(FACEBOOK_CLIENT_TOKEN, "");
  c.deviceLoginPath = Get(FACEBOOK_DEVICE_LOGIN, "/device/login");
  c.deviceStatusPath = Get(FACEBOOK_DEVICE_STATUS, "/device/login_status");
  c.shareDialogUrl = Get(FACEBOOK_SHARE_DIALOG, DEFAULT_SHARE_DIALOG);
  return c;
}
