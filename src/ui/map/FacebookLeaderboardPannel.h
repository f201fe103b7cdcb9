#pragma once

#include <string>

// The Facebook login and friends' leaderboard. For now only the three calls
// the stage records make; the social features come with the online services.
class FacebookLeaderboardPannel {
 public:
  virtual ~FacebookLeaderboardPannel();

  static FacebookLeaderboardPannel* GetInstance() { return instance_; }
  static void ClearInstance() { instance_ = nullptr; }
  void Start() { instance_ = this; }

  virtual void NotifyStageFinished(int /*stage*/) {}
  virtual void ConstructScoresLeaderBoard(int /*stage*/) {}
  virtual void PostMyScoreToFacebook(int /*stage*/) {}
  // The panel's window on the map and the title; hidden until the social
  // features come.
  virtual void ShowWindow(bool /*highestStage*/, bool /*donotConstructLeaderBoard*/, int /*yO*/) {}
  virtual void HideWindow() {}
  virtual void NotifyLoginButtonClicked() {}

  // A friend's name by Facebook id, for windows given only the id; empty
  // while no friends are known.
  virtual std::string GetFriendNameByFacebookId(const std::string& /*fid*/) { return {}; }

 private:
  static FacebookLeaderboardPannel* instance_;
};
