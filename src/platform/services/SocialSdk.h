#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/widgets/Texture.h"

namespace platform {

// The social network's client library as the game uses it: login, the
// access token, Graph API reads, link sharing and picture downloads.
// Results arrive as callbacks on the main thread, during a frame.
struct SocialToken {
  std::string tokenString;  // never logged, never in the settings store
  std::string userId;       // digits only
  std::vector<std::string> permissions;
};

struct SocialLoginResult {
  bool cancelled = false;
  std::string error;  // empty with a login that went through
};

struct GraphResult {
  std::string error;                     // empty on success
  std::string rawResult;                 // the reply's text
  nlohmann::json result;                 // the reply parsed, when it was a JSON object
  std::shared_ptr<const Image> texture;  // the reply decoded, when it was a picture
};

struct ShareLinkContent {
  std::string contentUrl;
  std::string title;
  std::string description;
  std::string pictureUrl;
};

struct ShareResult {
  bool cancelled = false;
  std::string error;
  std::string postId;
};

// The short code a device login shows and the address where it is entered.
struct DeviceLoginCode {
  std::string userCode;
  std::string verificationUri;
};

class SocialSdk {
 public:
  using InitDone = std::function<void()>;
  using LoginDone = std::function<void(const SocialLoginResult&)>;
  using GraphDone = std::function<void(const GraphResult&)>;
  using ShareDone = std::function<void(const ShareResult&)>;
  using ImageDone = std::function<void(std::shared_ptr<const Image>)>;

  virtual ~SocialSdk() = default;

  virtual void Init(InitDone done) = 0;
  virtual bool IsInitialized() const = 0;
  virtual bool IsLoggedIn() const = 0;
  // nullptr while logged out.
  virtual const SocialToken* CurrentToken() const = 0;
  virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                        LoginDone done) = 0;
  virtual void LogInWithPublishPermissions(const std::vector<std::string>& permissions,
                                           LoginDone done) = 0;
  // Ends a login under way as cancelled; nothing without one.
  virtual void CancelLogin() = 0;
  virtual void LogOut() = 0;
  // query: a Graph path with its query, "/me?fields=id".
  virtual void GraphGet(const std::string& query, GraphDone done) = 0;
  virtual void ShareLink(const ShareLinkContent& content, ShareDone done) = 0;
  // nullptr when the picture does not come or is not fit to show.
  virtual void DownloadImage(const std::string& url, ImageDone done) = 0;

  // A login on a device without a browser inside the game: the game shows
  // the code, and hears when the login has ended either way.
  std::function<void(const DeviceLoginCode&)> onShowDeviceCode;
  std::function<void()> onDeviceLoginEnded;

  // The library of the running game, or nullptr.
  static SocialSdk* Current();
  static void SetCurrent(SocialSdk* sdk);

  // True for 1 to 32 ASCII digits: the only ids that go into a request path
  // or a store key.
  static bool IsDigitsId(const std::string& id);
};

}  // namespace platform
