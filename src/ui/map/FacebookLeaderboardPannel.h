#pragma once

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/services/SocialSdk.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"

class InviteRewardButton;

// The game's Facebook login: logs the player in, reads the profile, the
// friends and their scores through the Graph API, keeps the last friends
// and scores lists in the store, keeps the stage progress on Facebook and
// here in step (only ever upwards), and puts the friends on the map. Its
// panel of five views below the map stays parked out of sight.
class FacebookLeaderboardPannel : public platform::Behaviour {
 public:
  using time_point = std::chrono::system_clock::time_point;

  static constexpr const char* LOG_PREFIX = "MY_Facebook ";
  static constexpr float HIDE_POS_Y = -800.0f;
  static constexpr float SHOW_POS_Y = -200.0f;
  static constexpr int FRIENDS_LIMIT = 100;
  static constexpr int VIEW_LOGIN = 1;
  static constexpr int VIEW_LOADING = 2;
  static constexpr int VIEW_STAGE_LEADERBOARD = 3;
  static constexpr int VIEW_STAGE_SCORE_LEADERBOARD = 4;
  static constexpr int VIEW_STAGE_SHARE = 5;
  static constexpr int VIEW_NO_FRIENDS = 6;
  static constexpr const char* GAME_NAME_ON_FACEBOOK = "Brimvale";
  static constexpr const char* FACEBOOK_TOKEN_RECORD = "FacebookTokenRecord";
  static constexpr const char* FACEBOOK_FRIENDS_RECORD = "FacebookFriendsRecord";
  static constexpr const char* FACEBOOK_FRIENDS_SCORES_RECORD = "FacebookFriendsScoresRecord";
  static constexpr const char* FACEBOOK_NAME_RECORD = "MyFacebookNameRecord";
  static constexpr const char* FACEBOOK_FIRSTNAME_RECORD = "MyFacebookFirstNameRecord";
  static constexpr const char* LAST_INVITE_TIME_RECORD = "LastInviteTimeRecord";
  static constexpr const char* LAST_SHARE_TIME_RECORD = "LastShareTimeRecord";
  // Coins paid once, for the first login ever.
  static constexpr int FACEBOOK_LOGIN_REWARD = 2000;
  static constexpr int MAX_STAGE = 300;

  static constexpr const char* SHARE_TITLE = "Ostrevel Match 3 Game!";
  static constexpr const char* DAILY_SHARE_DESCRIPTION = "Play with me now!";

  static constexpr const char* GRAPH_PLAYER_INFO =
      "/me?fields=id,first_name,name,picture.width(120).height(120)";
  static constexpr const char* GRAPH_FRIENDS =
      "/me/friends?fields=id,first_name,picture.width(128).height(128)&limit=100";
  static constexpr const char* GRAPH_MY_SCORE = "/me/scores?fields=score,user,application";
  static constexpr const char* GRAPH_SCORES = "/app/scores?fields=score,user.limit(100)";
  static constexpr const char* GRAPH_INVITABLE_FRIENDS =
      "/me/invitable_friends?fields=id,first_name,picture.width(128).height(128)&limit=100";

  FacebookLeaderboardPannel() = default;
  ~FacebookLeaderboardPannel() override;
  FacebookLeaderboardPannel(const FacebookLeaderboardPannel&) = delete;
  FacebookLeaderboardPannel& operator=(const FacebookLeaderboardPannel&) = delete;

  static FacebookLeaderboardPannel* GetInstance() { return instance_; }
  static void ClearInstance() { instance_ = nullptr; }
  void Start() override;
  void Update() override;
  // The invite countdown changes once a second.
  double NextUpdateIn() const override;
  void OnDestroy() override;

  // --- login and the access token ---
  virtual void NotifyLoginButtonClicked();
  // Ends a device login under way (the code dialog's cancel).
  void CancelLogin();
  bool IsLoggedIn() const;
  void SaveFacebookToken();
  std::string RetrieveFacebookToken() const;
  bool HavePublishActions() const;
  const std::string& MyName() const { return myName; }
  const std::string& MyFirstName() const { return myFirstName; }
  bool GotFacebookNameFlag() const { return gotFacebookNameFlag; }
  bool InviteEnabel() const { return inviteEnable; }
  const std::string& InviteLabelText() const { return inviteLabelText; }
  virtual void NotifyStageFinished(int stage);
  virtual void PostMyScoreToFacebook(int score);

  // --- Graph requests and their callbacks ---
  void GetPlayerInfo();
  void GetFriends();
  void GetMyScore();
  void GetScores();
  void GetInvitableFriends();
  void FBInitCallback();
  void LoginCallback(const platform::SocialLoginResult& result);
  void GetPlayerInfoCallback(const platform::GraphResult& result);
  void MyScoreCallback(const platform::GraphResult& result);
  void GetFriendsCallback(const platform::GraphResult& result);
  void GetScoresCallback(const platform::GraphResult& result);
  void GetInvitableFriendsCallback(const platform::GraphResult& result);

  // --- cached lists ---
  void SaveFriendsRecord(const std::string& text);
  void SaveScoresRecord(const std::string& text);
  void RetrieveFriendsRecord();
  void RetrieveScoresRecord();
  void NotifyFriendsLoaded();
  void HandleScoresData(const nlohmann::json& list);

  // The checked entries of a friends or scores reply: only entries whose
  // ids are digits, with the members read here, names cut to length; null
  // when the text is not a reply with a data list.
  static nlohmann::json ParseFriends(const std::string& text);
  static nlohmann::json ParseScores(const std::string& text);

  // --- friends ---
  int GetFriendsCount() const { return static_cast<int>(friends.size()); }
  std::vector<std::string> GetFriendsIds() const;
  std::vector<std::string> GetFriendsNames() const;
  // Empty for an index outside the list.
  std::string GetFriendsId(int index) const;
  virtual std::string GetFriendNameByFacebookId(const std::string& id) const;
  void DisplayFacebookFriendsOnMap();
  void NotifyFriendsProfileLoaded(const std::string& fid);

  // --- panel ---
  void ShowView(int view);
  virtual void HideWindow();
  virtual void ShowWindow(bool highestStage, bool donotConstructLeaderBoard, int yO);
  void ShowWindowWithYOffset(bool highestStage, int yO, bool donotConstructLeaderBoard);
  void OnWindowShowComplete();
  void OnWindowHideComplete();
  virtual void ConstructScoresLeaderBoard(int targetStage);
  void ConstructStageLeaderBoard();

  // --- sharing and invitations ---
  void NotifyShareButtonClicked();
  void FacebookShareCallback(const platform::ShareResult& result);
  void NotifyShareDailyLife();
  void DailyShareCallback(const platform::ShareResult& result);
  bool FacebookShareShouldReward() const;
  void NotifyInviteRewardButtonClick();
  void InviteFriendsNonPlay();

  // Set in the scene.
  platform::Ref<platform::GameObject> facebookFriendsPlayerIconObj;
  platform::Ref<platform::GameObject> friendAvatarTemplate;
  platform::Ref<platform::GameObject> facebookLoginObj;
  platform::Ref<platform::GameObject> facebookLoadingObj;
  platform::Ref<platform::GameObject> facebookStageLeaderboardObj;
  platform::Ref<platform::GameObject> facebookStageScoreLeaderboardObj;
  platform::Ref<platform::GameObject> inviteRewardObj;
  platform::Ref<platform::GameObject> shareObj;
  platform::Ref<platform::Label> loadingText;
  platform::Ref<platform::Grid> facebookStageScoreUIGrid;
  platform::Ref<platform::Label> inviteRewardButtonLabel;
  platform::Ref<InviteRewardButton> inviteRewardButtonScript;
  platform::Ref<platform::Label> shareTitleLabel;
  platform::Ref<platform::Label> shareRewardLabel;
  platform::Ref<platform::Sprite> shareCoinsSprite;
  bool useTweenFlag = false;
  bool inviteDisplayFlag = false;

  // State.
  bool inited = false;
  int currentView = 1;
  float tweenTime = 1.0f;
  bool pendingStageLeaderboard = false;
  nlohmann::json friends = nlohmann::json::array();
  nlohmann::json friendScores = nlohmann::json::array();
  time_point lastInviteTime;
  time_point lastShareTime;
  bool inviteEnable = false;
  std::string inviteLabelText;
  std::string myName;
  std::string myFirstName;
  bool gotFacebookNameFlag = false;
  bool haveGotServerScoreFlag = false;
  int myServerSideScore = 0;
  bool postScoreToServerFlag = false;

 private:
  platform::SocialSdk* Sdk() const;
  std::string MyUserId() const;
  void SetLoadingText(const std::string& text);
  void UpdateInviteAndShare();
  void ShowDeviceCode(const platform::DeviceLoginCode& code);
  void SyncServerIdentity();
  static void Log(const std::string& text);

  bool loginPending_ = false;
  static FacebookLeaderboardPannel* instance_;
};
