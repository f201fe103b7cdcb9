/*
 * Logs the player in to Facebook and takes in the profile and the stage score. A session that
 * already exists enters through FBInitCallback, a new one through NotifyLoginButtonClicked and
 * LoginCallback; both then request the score and sync with the data server. Graph replies come
 * back through Bind, which drops them when the panel is gone. MyScoreCallback fills
 * myServerSideScore and haveGotServerScoreFlag, the state that later comparisons with the device's
 * progress depend on. Where Facebook is ahead, its score is copied to the device; the device's
 * progress is not lowered.
 */
#include <algorithm>

#include "platform/services/CredentialStore.h"
#include "platform/services/Log.h"
#include "platform/services/SettingsStore.h"
#include "player/UserManager.h"
#include "player/UserRewardManager.h"
#include "services/DataServerManager.h"
#include "services/FacebookPlayer.h"
#include "services/UserProfileImageManager.h"
#include "stages/StageManager.h"
#include "ui/map/FacebookLeaderboardPannel.h"
#include "ui/map/MapPanel.h"
#include "ui/windows/MessageWindow.h"

namespace {

void Warn(const std::string& text) {
  if (MessageWindow* mw = MessageWindow::GetInstance()) mw->ShowWarning(text);
}

// A whole number from a JSON member; fallback for anything else.
int WholeNumber(const nlohmann::json& v, int fallback) {
  // The value is clamped as a long long before the cast, so a huge number cannot overflow int.
  if (v.is_number_integer()) {
    const auto n = v.get<long long>();
    return static_cast<int>(std::clamp<long long>(n, -1000000, 1000000));
  }
  return fallback;
}

}  // namespace

// ---- start-up ----

void FacebookLeaderboardPannel::FBInitCallback() {
  // Lets the start-up work run once per Start, however often the SDK reports that it is ready.
  if (inited) return;
  inited = true;
  if (!IsLoggedIn()) return;
  pendingStageLeaderboard = true;
  ShowView(VIEW_LOADING);
  SetLoadingText("Loading your friends...");
  GetMyScore();
  SyncServerIdentity();
  // The lists of the last run show at once, before any reply.
  RetrieveFriendsRecord();
  RetrieveScoresRecord();
}

void FacebookLeaderboardPannel::SyncServerIdentity() {
  DataServerManager* server = DataServerManager::GetInstance();
  if (server == nullptr) return;
  // The id is set before the read and the upload, so both begin with the server manager already
  // holding it.
  server->SetFacebook_ID(MyUserId());
  server->ReadUserDataFromServer();
  server->UploadUserData();
}

// ---- login ----

void FacebookLeaderboardPannel::NotifyLoginButtonClicked() {
  if (IsLoggedIn()) return;
  // Only one login may be open at a time; LoginCallback clears the flag whatever the outcome.
  if (loginPending_) {
    Log("NotifyLoginButtonClicked  a login is under way");
    return;
  }
  platform::SocialSdk* sdk = Sdk();
  SetLoadingText("Login to facebook...");
  if (sdk == nullptr) {
    // Takes the ordinary failure path, so the player gets the same warning and login view as after
    // a refused login.
    LoginCallback({false, "no social library"});
    return;
  }
  // Set before the request: were the answer to come inside the call, setting it afterwards would
  // undo LoginCallback's reset and block later logins.
  loginPending_ = true;
  platform::Ref<FacebookLeaderboardPannel> self(this);
  sdk->LogInWithReadPermissions({"public_profile", "email", "user_friends"},
                                [self](const platform::SocialLoginResult& result) {
                                  if (self) self->LoginCallback(result);
                                });
}

// loginPending_ is not cleared here; it stays set until the SDK answers and LoginCallback runs.
void FacebookLeaderboardPannel::CancelLogin() {
  if (platform::SocialSdk* sdk = Sdk()) sdk->CancelLogin();
}

void FacebookLeaderboardPannel::ShowDeviceCode(const platform::DeviceLoginCode& code) {
  // The address as the player types it, without its scheme.
  std::string address = code.verificationUri;
  // A search from position 0 can match only at the start, so a scheme further along is left alone;
  // 8 is the length of the prefix.
  if (address.rfind("https://", 0) == 0) address.erase(0, 8);
  if (MessageWindow* mw = MessageWindow::GetInstance()) {
    // The window type marks this as the code dialog, which is how the handler set in Start finds
    // the right window to close.
    mw->ShowMessage("Facebook",
                    "Open " + address + " in your browser and enter the code " + code.userCode,
                    MessageWindow::MESSAGE_WINDOW_FACEBOOK_DEVICE_LOGIN);
  }
}

void FacebookLeaderboardPannel::LoginCallback(const platform::SocialLoginResult& result) {
  loginPending_ = false;
  // A result without an error is not enough: the SDK must also report a session, or this counts as
  // a failed login.
  if (!result.cancelled && result.error.empty() && IsLoggedIn()) {
    ShowView(VIEW_LOADING);
    UserRewardManager* rewards = UserRewardManager::GetInstance();
    if (rewards != nullptr && !rewards->FacebookLoginRewarded()) {
      // The flag is stored first: a crash cannot pay twice.
      rewards->SetFacebookLoginRewarded(true);
      // The amount is written out in the text, so it has to change together with
      // FACEBOOK_LOGIN_REWARD.
      Warn("Facebook connection established! Reward 2000 Coins!");
      UserManager::GetInstance()->AddCorns(FACEBOOK_LOGIN_REWARD);
    }
    platform::Ref<FacebookLeaderboardPannel> self(this);
    // Sdk() needs no null test here, because IsLoggedIn above is true only when there is one.
    Sdk()->LogInWithPublishPermissions(
        {"publish_actions"}, [self](const platform::SocialLoginResult&) {
          if (!self) return;
          std::string granted;
          // The result passed in is ignored; what was granted is read from the current token,
          // which may be absent by now.
          if (const platform::SocialToken* token =
                  self->Sdk() ? self->Sdk()->CurrentToken() : nullptr) {
            for (const std::string& p : token->permissions) granted += " " + p;
          }
          Log("publish login  permissions:" + granted);
          // This answer and the score reply can come in either order. Here the score must already
          // be known, and in MyScoreCallback the permission must already be granted, so the later
          // of the two makes the comparison.
          if (self->haveGotServerScoreFlag &&
              self->myServerSideScore < StageManager::HighestStage() &&
              !self->postScoreToServerFlag)
            self->PostMyScoreToFacebook(StageManager::HighestStage());
        });
    // These steps do not wait for the publish answer, so refusing that permission does not hold up
    // the profile, score or friends.
    SaveFacebookToken();
    GetPlayerInfo();
    GetMyScore();
    SyncServerIdentity();
    GetFriends();
    return;
  }
  if (result.cancelled)
    Log("LoginCallback  cancelled");
  else
    Log("LoginCallback  failed: " + result.error);
  Warn("Facebook login failed!");
  ShowView(VIEW_LOGIN);
}

void FacebookLeaderboardPannel::SaveFacebookToken() {
  platform::SocialSdk* sdk = Sdk();
  const platform::SocialToken* token = sdk != nullptr ? sdk->CurrentToken() : nullptr;
  platform::CredentialStore* store = platform::CredentialStore::Current();
  // Without a token or a store nothing is written, and a token stored earlier stays in place.
  if (token == nullptr || token->tokenString.empty() || store == nullptr) return;
  store->Set(FACEBOOK_TOKEN_RECORD, token->tokenString);
  store->Save();
}

std::string FacebookLeaderboardPannel::RetrieveFacebookToken() const {
  platform::SocialSdk* sdk = Sdk();
  const platform::SocialToken* token = sdk != nullptr ? sdk->CurrentToken() : nullptr;
  // The live token comes first; the stored one serves only when the SDK has none, and the result
  // is empty without a store.
  if (token != nullptr && !token->tokenString.empty()) return token->tokenString;
  platform::CredentialStore* store = platform::CredentialStore::Current();
  return store != nullptr ? store->Get(FACEBOOK_TOKEN_RECORD) : std::string();
}

// Looks at the permissions of the current token, so it is false when logged out, even if the
// permission was granted before.
bool FacebookLeaderboardPannel::HavePublishActions() const {
  platform::SocialSdk* sdk = Sdk();
  const platform::SocialToken* token = sdk != nullptr ? sdk->CurrentToken() : nullptr;
  if (token == nullptr) return false;
  return std::find(token->permissions.begin(), token->permissions.end(), "publish_actions") !=
         token->permissions.end();
}

void FacebookLeaderboardPannel::NotifyStageFinished(int) { (void)IsLoggedIn(); }

void FacebookLeaderboardPannel::PostMyScoreToFacebook(int score) {
  Log("PostMyScoreToFacebook  enter s score=" + std::to_string(score));
  if (!IsLoggedIn()) {
    Log("PostMyScoreToFacebook  FB not login. RETURN");
    return;
  }
  // Until a score reply has been read, myServerSideScore may be just its starting 0, which must
  // not be taken for a real score.
  if (!haveGotServerScoreFlag) {
    Log("PostMyScoreToFacebook  have NOT retreived server score. RETURN");
    return;
  }
  // Equal scores stop here too. The checks affect only what is logged, as no path goes on to send
  // a request.
  if (myServerSideScore >= score) {
    Log("PostMyScoreToFacebook  server side score > local score. RETURN");
    return;
  }
  // The game never writes a score to Facebook.
}

// ---- Graph requests ----

namespace {

template <class Method>
platform::SocialSdk::GraphDone Bind(FacebookLeaderboardPannel* panel, Method method) {
  // The reply can arrive after the panel has gone, so the callback holds a Ref and asks it for the
  // panel at that moment instead of keeping the raw pointer.
  platform::Ref<FacebookLeaderboardPannel> self(panel);
  return [self, method](const platform::GraphResult& result) {
    if (FacebookLeaderboardPannel* p = self.get()) (p->*method)(result);
  };
}

}  // namespace

// With no SDK no request is made, and the callback does not run at all; the four requests below
// work the same way.
void FacebookLeaderboardPannel::GetPlayerInfo() {
  if (platform::SocialSdk* sdk = Sdk())
    sdk->GraphGet(GRAPH_PLAYER_INFO, Bind(this, &FacebookLeaderboardPannel::GetPlayerInfoCallback));
}

void FacebookLeaderboardPannel::GetFriends() {
  if (platform::SocialSdk* sdk = Sdk())
    sdk->GraphGet(GRAPH_FRIENDS, Bind(this, &FacebookLeaderboardPannel::GetFriendsCallback));
}

void FacebookLeaderboardPannel::GetMyScore() {
  if (platform::SocialSdk* sdk = Sdk())
    sdk->GraphGet(GRAPH_MY_SCORE, Bind(this, &FacebookLeaderboardPannel::MyScoreCallback));
}

void FacebookLeaderboardPannel::GetScores() {
  if (platform::SocialSdk* sdk = Sdk())
    sdk->GraphGet(GRAPH_SCORES, Bind(this, &FacebookLeaderboardPannel::GetScoresCallback));
}

void FacebookLeaderboardPannel::GetInvitableFriends() {
  if (platform::SocialSdk* sdk = Sdk())
    sdk->GraphGet(GRAPH_INVITABLE_FRIENDS,
                  Bind(this, &FacebookLeaderboardPannel::GetInvitableFriendsCallback));
}

void FacebookLeaderboardPannel::GetPlayerInfoCallback(const platform::GraphResult& result) {
  // Any error ends the session, as does a reply that is not an object: the player is logged out
  // and returned to the login view.
  if (!result.error.empty() || !result.result.is_object()) {
    Log("GetPlayerInfoCallback  " + (result.error.empty() ? "unreadable reply" : result.error));
    SetLoadingText("Retrieve facebook profile failed.");
    if (platform::SocialSdk* sdk = Sdk()) sdk->LogOut();
    if (platform::CredentialStore* store = platform::CredentialStore::Current()) {
      // The stored token has to go as well, or RetrieveFacebookToken would fall back to it after
      // the logout.
      store->Erase(FACEBOOK_TOKEN_RECORD);
      store->Save();
    }
    ShowView(VIEW_LOGIN);
    return;
  }
  const nlohmann::json& me = result.result;
  // A missing or non-text name leaves the earlier value in place, and that value is what gets
  // stored below.
  if (me.contains("first_name") && me["first_name"].is_string()) {
    myFirstName = UserProfileImageManager::CleanName(me["first_name"].get<std::string>());
    if (FacebookPlayer* player = FacebookPlayer::GetInstance()) player->SetPlayerName(myFirstName);
  }
  if (me.contains("name") && me["name"].is_string())
    myName = UserProfileImageManager::CleanName(me["name"].get<std::string>());
  if (platform::SettingsStore* store = platform::SettingsStore::Current()) {
    store->SetString(FACEBOOK_NAME_RECORD, myName);
    store->SetString(FACEBOOK_FIRSTNAME_RECORD, myFirstName);
    store->Save();
  }
  gotFacebookNameFlag = true;
  // Points into the reply, so it is valid only during this call; the download is given a string
  // made from it.
  const nlohmann::json* url = nullptr;
  // Each level is tested before the next is read, and the && stops at the first gap, so a reply
  // without a picture leaves the pointer null.
  if (me.contains("picture") && me["picture"].is_object() && me["picture"].contains("data") &&
      me["picture"]["data"].is_object() && me["picture"]["data"].contains("url") &&
      me["picture"]["data"]["url"].is_string())
    url = &me["picture"]["data"]["url"];
  if (url != nullptr && Sdk() != nullptr) {
    // The player is looked up when the image arrives, not captured now, since it may have gone by
    // then. A failed download gives no image and changes nothing.
    Sdk()->DownloadImage(url->get<std::string>(), [](std::shared_ptr<const platform::Image> image) {
      if (!image) return;
      if (FacebookPlayer* player = FacebookPlayer::GetInstance()) player->SetPlayerTexture(image);
    });
  }
}

void FacebookLeaderboardPannel::MyScoreCallback(const platform::GraphResult& result) {
  const nlohmann::json& reply = result.result;
  if (!result.error.empty() || !reply.is_object() || !reply.contains("data") ||
      !reply["data"].is_array()) {
    // Both fields are reset together, so an earlier score cannot pass for a fresh one after a
    // failed request.
    myServerSideScore = 0;
    haveGotServerScoreFlag = false;
    return;
  }
  // A good list counts as an answer even when it holds no entry for this player; myServerSideScore
  // then keeps the value it had.
  haveGotServerScoreFlag = true;
  const std::string me = MyUserId();
  for (const nlohmann::json& entry : reply["data"]) {
    if (!entry.is_object() || !entry.contains("user") || !entry["user"].is_object()) continue;
    const nlohmann::json& user = entry["user"];
    if (!user.contains("id") || !user["id"].is_string() || user["id"].get<std::string>() != me)
      continue;
    // A score that is not an integer becomes -1 and fails the test below, leaving
    // myServerSideScore unchanged; 350 is held at 300.
    const int score = WholeNumber(entry.value("score", nlohmann::json()), -1);
    // A score outside the map's stages is not a score this game posted.
    if (score >= 0) myServerSideScore = std::min(score, MAX_STAGE);
  }
  const int highest = StageManager::HighestStage();
  // With 40 on the device and 57 on Facebook, the device moves up to 57 and the player to stage
  // 58. Equal values do nothing.
  if (highest < myServerSideScore) {
    Warn("Have synced your game progress to this device! Have Fun!");
    // The progress is raised before the map is refreshed, so that the refresh follows the new
    // value.
    StageManager::SyncToStageByFacebook(myServerSideScore);
    if (MapPanel* map = MapPanel::GetInstance()) map->UpdateAllStageStatus();
    if (FacebookPlayer* player = FacebookPlayer::GetInstance())
      player->SetToStagePosIm(myServerSideScore + 1);
  } else if (myServerSideScore < highest && HavePublishActions()) {
    PostMyScoreToFacebook(highest);
  }
}
