#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/motion/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/services/Http.h"
#include "platform/services/ImageCodec.h"
#include "platform/services/SocialSdk.h"

namespace platform {

// The social library on the desktop. Login uses the network's login for
// devices without a browser inside the app: the game asks for a code,
// shows it with the address where the player enters it (opened in the
// system browser), and polls until the token comes, the code expires or the
// player cancels. Graph reads go over HTTPS with the token in the
// Authorization header, never in an address. The token lives in the
// platform's credential store. Sharing opens the network's share page in
// the browser.
class DeviceLoginSocial : public Behaviour, public SocialSdk {
 public:
  struct Config {
    std::string graphUrl = "https://graph.facebook.com";
    std::string appId;        // empty: login is not available
    std::string clientToken;  // the app's client token for device login
    std::string deviceLoginPath = "/device/login";
    std::string deviceStatusPath = "/device/login_status";
    std::string shareDialogUrl = "https://www.facebook.com/dialog/share";
    std::size_t maxReplyBytes = 512 * 1024;
    ImageCodec::Limits pictureLimits;
  };

  // Replies of the device-login status that mean "keep polling" or "slower".
  static constexpr int kPendingSubcode = 1349174;
  static constexpr int kSlowDownSubcode = 1349172;
  static constexpr int kExpiredSubcode = 1349152;
  static constexpr int kSlowDownStepSeconds = 5;

  // Credential store keys.
  static constexpr const char* TOKEN_KEY = "facebook_access_token";
  static constexpr const char* USER_KEY = "facebook_user_id";
  static constexpr const char* PERMISSIONS_KEY = "facebook_permissions";

  DeviceLoginSocial() = default;
  explicit DeviceLoginSocial(Config config) : config_(std::move(config)) {}
  DeviceLoginSocial(const DeviceLoginSocial&) = delete;
  DeviceLoginSocial& operator=(const DeviceLoginSocial&) = delete;

  void Awake() override;
  void OnDestroy() override;

  void Init(InitDone done) override;
  bool IsInitialized() const override { return initialized_; }
  bool IsLoggedIn() const override { return token_.has_value(); }
  const SocialToken* CurrentToken() const override { return token_ ? &*token_ : nullptr; }
  void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                LoginDone done) override;
  void LogInWithPublishPermissions(const std::vector<std::string>& permissions,
                                   LoginDone done) override;
  void CancelLogin() override;
  void LogOut() override;
  void GraphGet(const std::string& query, GraphDone done) override;
  void ShareLink(const ShareLinkContent& content, ShareDone done) override;
  void DownloadImage(const std::string& url, ImageDone done) override;

  const Config& config() const { return config_; }
  bool LoginUnderWay() const { return loginActive_; }

  // The replies the login reads, read as it reads them.
  struct LoginCodeReply {
    std::string code;
    DeviceLoginCode shown;
    int interval = 5;    // seconds between polls, bounded
    int expiry = 420;    // seconds the code lasts, bounded
    bool usable = false;  // a plain code and an https address the browser may open
  };
  static LoginCodeReply ReadLoginCode(const std::string& body);
  static std::string ReadAccessToken(const std::string& body);
  static std::string ReadUserId(const std::string& body);
  // Nothing when the reply is not a permissions list.
  static std::optional<std::vector<std::string>> ReadGrantedPermissions(const std::string& body);
  // Why a reply is an error (empty when it is not) and the error's numbers.
  static std::string GraphError(const HttpResult& r, int* code, int* subcode);

 private:
  Routine InitRoutine(InitDone done);
  Routine LoginRoutine(std::vector<std::string> permissions, LoginDone done);
  Routine PublishRoutine(LoginDone done);
  Routine ShareRoutine(ShareResult result, ShareDone done);
  // Reads the user id and the granted permissions of a fresh token.
  Routine ReadTokenDetails(std::string token, SocialLoginResult* result);
  HttpClient::RequestOptions GraphOptions(const std::string& token) const;
  std::shared_ptr<HttpRequest> Post(const std::string& path, const HttpClient::Fields& fields);
  void Store();
  void EndLogin();

  Config config_;
  std::optional<SocialToken> token_;
  bool initialized_ = false;
  bool loginActive_ = false;
  bool cancelRequested_ = false;
};

}  // namespace platform
