#pragma once

#include <string>

#include "platform/services/DeviceLoginSocial.h"

// The online services' addresses, ids and keys, each a setting of the
// services file or the command line (platform::ServiceSettings) with the
// game's value as its default. A service without an address is off: the game
// then makes no request to it.
class ServiceAddresses {
 public:
  static constexpr const char* DATA_SERVER = "data_server";  // "https://host[:port]"
  static constexpr const char* DATA_SERVER_PATH = "data_server_path";
  static constexpr const char* DATA_SERVER_PLATFORM = "data_server_platform";
  static constexpr const char* FACEBOOK_GRAPH = "facebook_graph";
  static constexpr const char* FACEBOOK_APP_ID = "facebook_app_id";
  static constexpr const char* FACEBOOK_CLIENT_TOKEN = "facebook_client_token";
  static constexpr const char* FACEBOOK_DEVICE_LOGIN = "facebook_device_login";
  static constexpr const char* FACEBOOK_DEVICE_STATUS = "facebook_device_status";
  static constexpr const char* FACEBOOK_SHARE_DIALOG = "facebook_share_dialog";
  static constexpr const char* FACEBOOK_PICTURE_BASE = "facebook_picture_base";
  static constexpr const char* SHARE_PAGE = "share_page";
  static constexpr const char* SHARE_PICTURE = "share_picture";

  static constexpr const char* DEFAULT_DATA_SERVER_PATH = "/DataServer/app.php";
  static constexpr const char* DEFAULT_PLATFORM = "android";
  static constexpr const char* DEFAULT_GRAPH = "https://graph.facebook.com";
  static constexpr const char* DEFAULT_SHARE_DIALOG = "https://www.facebook.com/dialog/share";
  static constexpr const char* DEFAULT_SHARE_PAGE =
      "https://www.brimvale.example/game-brimvale-detail.html";
  static constexpr const char* DEFAULT_SHARE_PICTURE = "https://www.brimvale.example/180.png";

  // Empty when no data server is set.
  static std::string DataServerUrl();
  static std::string DataServerPlatform();
  static std::string PictureBase();
  static std::string SharePage();
  static std::string SharePicture();
  static platform::DeviceLoginSocial::Config SocialConfig();

  static std::string Get(const char* key, const char* fallback);
};
