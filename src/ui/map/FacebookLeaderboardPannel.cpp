/*
 * Runs the panel side of the Facebook leaderboard: its views, the 24-hour invite countdown, the
 * look of the share reward and lookups in the friends list. Start registers the panel as the
 * shared instance, hooks the social SDK and begins its initialisation, whose callback leads to
 * FBInitCallback. ShowView switches views by moving groups between the local origin and a far
 * parking spot, not by switching them off. Update refreshes the countdown and the share texts at
 * the pace NextUpdateIn asks for. The friends array must hold entries shaped as ParseFriends makes
 * them, since the lookups rely on string ids.
 */
#include "ui/map/FacebookLeaderboardPannel.h"

#include <algorithm>
#include <cstdio>

#include "platform/motion/Tween.h"
#include "platform/scene/Scene.h"
#include "platform/services/Clock.h"
#include "platform/services/Log.h"
#include "services/InviteRewardButton.h"
#include "services/ShareManager.h"
#include "ui/map/MainView.h"
#include "ui/windows/MessageWindow.h"

using platform::GameObject;
using platform::Vec3;

FacebookLeaderboardPannel* FacebookLeaderboardPannel::instance_ = nullptr;

namespace {

const Vec3 kParked{10000.0f, 10000.0f, 0.0f};

void Place(const platform::Ref<GameObject>& group, bool shown) {
  if (group) group->SetLocalPosition(shown ? Vec3{} : kParked);
}

}  // namespace

// The pointer is cleared only when it is this panel's own, so the end of an older panel leaves a
// newer one registered.
FacebookLeaderboardPannel::~FacebookLeaderboardPannel() {
  if (instance_ == this) instance_ = nullptr;
}

void FacebookLeaderboardPannel::OnDestroy() {
  if (instance_ == this) instance_ = nullptr;
  if (platform::SocialSdk* sdk = Sdk()) {
    sdk->onShowDeviceCode = nullptr;
    sdk->onDeviceLoginEnded = nullptr;
  }
}

void FacebookLeaderboardPannel::Log(const std::string& text) {
  platform::Log::Write(LOG_PREFIX, text);
}

platform::SocialSdk* FacebookLeaderboardPannel::Sdk() const {
  return platform::SocialSdk::Current();
}

bool FacebookLeaderboardPannel::IsLoggedIn() const {
  platform::SocialSdk* sdk = Sdk();
  return sdk != nullptr && sdk->IsLoggedIn();
}

std::string FacebookLeaderboardPannel::MyUserId() const {
  platform::SocialSdk* sdk = Sdk();
  const platform::SocialToken* token = sdk != nullptr ? sdk->CurrentToken() : nullptr;
  return token != nullptr ? token->userId : std::string();
}

void FacebookLeaderboardPannel::SetLoadingText(const std::string& text) {
  if (loadingText) loadingText->text = text;
}

void FacebookLeaderboardPannel::Start() {
  instance_ = this;
  // A panel outside the scene (a test's stand-in) only takes the calls.
  if (gameObject() == nullptr) return;
  // Cleared before Init is called, because FBInitCallback returns at once while this is set.
  inited = false;
  if (platform::SocialSdk* sdk = Sdk()) {
    platform::Ref<FacebookLeaderboardPannel> self(this);
    sdk->onShowDeviceCode = [self](const platform::DeviceLoginCode& code) {
      if (self) self->ShowDeviceCode(code);
    };
    // The window's type is checked so that the end of a login closes only the code dialog and
    // leaves any other message up.
    sdk->onDeviceLoginEnded = [] {
      MessageWindow* mw = MessageWindow::GetInstance();
      if (mw != nullptr && mw->IsMessageWindowOn() &&
          mw->Type() == MessageWindow::MESSAGE_WINDOW_FACEBOOK_DEVICE_LOGIN)
        mw->Hide();
    };
    sdk->Init([self] {
      if (self) self->FBInitCallback();
    });
  }
  GameObject* panel = gameObject();
  const Vec3 p = panel->localPosition();
  panel->SetLocalPosition({p.x, HIDE_POS_Y, p.z});
  friends = nlohmann::json::array();
  ShowView(VIEW_LOGIN);
  lastInviteTime = ShareManager::ReadTime(LAST_INVITE_TIME_RECORD);
  lastShareTime = ShareManager::ReadTime(LAST_SHARE_TIME_RECORD);
}

double FacebookLeaderboardPannel::NextUpdateIn() const {
  return platform::WallClock::Current().SecondsToNextWholeSecond();
}

void FacebookLeaderboardPannel::Update() { UpdateInviteAndShare(); }

// ---- panel ----

void FacebookLeaderboardPannel::ShowView(int view) {
  // A value outside 1 to 5 changes nothing, so VIEW_NO_FRIENDS (6) keeps the view that is already
  // up.
  if (view < VIEW_LOGIN || view > VIEW_STAGE_SHARE) return;
  currentView = view;
  Place(facebookLoginObj, view == VIEW_LOGIN);
  Place(facebookLoadingObj, view == VIEW_LOADING);
  Place(facebookStageLeaderboardObj, view == VIEW_STAGE_LEADERBOARD);
  Place(facebookStageScoreLeaderboardObj, view == VIEW_STAGE_SCORE_LEADERBOARD);
  // The invite group has no view of its own: it goes with either leaderboard, and only while
  // inviteDisplayFlag is set.
  Place(inviteRewardObj, inviteDisplayFlag && (view == VIEW_STAGE_LEADERBOARD ||
                                               view == VIEW_STAGE_SCORE_LEADERBOARD));
  Place(shareObj, view == VIEW_STAGE_SHARE);
}

// Both routes keep x and z and finish in OnWindowHideComplete: with the tween when the move
// completes, without it before this method returns.
void FacebookLeaderboardPannel::HideWindow() {
  GameObject* panel = gameObject();
  if (panel == nullptr) return;
  const Vec3 p = panel->localPosition();
  const Vec3 hidden{p.x, HIDE_POS_Y, p.z};
  if (useTweenFlag) {
    platform::Ref<FacebookLeaderboardPannel> self(this);
    platform::Tween::MoveTo(panel, hidden, tweenTime).OnComplete([self] {
      if (self) self->OnWindowHideComplete();
    });
  } else {
    panel->SetLocalPosition(hidden);
    OnWindowHideComplete();
  }
}

void FacebookLeaderboardPannel::OnWindowHideComplete() {
  for (auto* group : {&facebookLoginObj, &facebookLoadingObj, &facebookStageLeaderboardObj,
                      &facebookStageScoreLeaderboardObj, &inviteRewardObj}) {
    if (*group) (*group)->SetActive(true);
  }
  if (shareObj) {
    shareObj->SetActive(false);
    shareObj->SetLocalPosition(kParked);
  }
}

void FacebookLeaderboardPannel::ShowWindow(bool, bool, int) {}

void FacebookLeaderboardPannel::ShowWindowWithYOffset(bool, int, bool) {}

// A panel that finishes showing when there is no main view, or its stage view is not up, is hidden
// again.
void FacebookLeaderboardPannel::OnWindowShowComplete() {
  MainView* main = MainView::GetInstance();
  if (main == nullptr || !main->IsStageViewShow()) HideWindow();
}

// Needs a login; with an empty friends list it stops at the loading view and leaves the grid
// untouched. The stage argument is ignored.
void FacebookLeaderboardPannel::ConstructScoresLeaderBoard(int) {
  if (!IsLoggedIn()) return;
  if (friends.empty()) {
    ShowView(VIEW_LOADING);
    SetLoadingText("Loading your friends...");
    return;
  }
  if (platform::Grid* grid = facebookStageScoreUIGrid.get()) {
    GameObject* holder = grid->gameObject();
    while (holder->childCount() > 0) {
      GameObject* item = holder->GetChild(holder->childCount() - 1);
      // Detaching takes the item out of the holder, so the loop's count falls without depending on
      // when Destroy takes effect.
      item->SetParent(nullptr);
      platform::Destroy(item);
    }
    grid->Reposition();
  }
  ShowView(VIEW_STAGE_SCORE_LEADERBOARD);
}

void FacebookLeaderboardPannel::ConstructStageLeaderBoard() {
  if (IsLoggedIn()) ConstructScoresLeaderBoard(0);
}

// ---- per frame: the invite countdown and the share reward ----

void FacebookLeaderboardPannel::UpdateInviteAndShare() {
  using namespace std::chrono;
  const auto now = platform::WallClock::Current().Now();
  // A clock set back reads as no time passed.
  const long elapsed = std::max<long>(0, duration_cast<seconds>(now - lastInviteTime).count());
  InviteRewardButton* invite = inviteRewardButtonScript.get();
  if (elapsed >= 24L * 3600) {
    if (invite != nullptr) invite->SetEnable(true);
    if (inviteRewardButtonLabel) inviteRewardButtonLabel->text = "Invite";
    inviteEnable = true;
    inviteLabelText = "Invite";
  } else {
    if (invite != nullptr) invite->SetEnable(false);
    inviteEnable = false;
    char text[32];
    // Each field counts down from the elapsed time: 3661 seconds gives 23 - 1, 59 - 1 and 60 - 1,
    // so the text reads "22:58:59".
    std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", 23 - (elapsed / 3600) % 24,
                  59 - (elapsed / 60) % 60, 60 - elapsed % 60);
    inviteLabelText = text;
    if (inviteRewardButtonLabel) inviteRewardButtonLabel->text = inviteLabelText;
  }
  // One answer drives the label, the coins and the title, so the three cannot disagree within an
  // update.
  const bool reward = FacebookShareShouldReward();
  if (shareRewardLabel) shareRewardLabel->SetAlpha(reward ? 1.0f : 0.0f);
  if (shareCoinsSprite) shareCoinsSprite->SetAlpha(reward ? 1.0f : 0.0f);
  if (shareTitleLabel)
    shareTitleLabel->text =
        reward ? "Share to your facebook to get free coins." : "Share to your facebook.";
}

// ---- friends list queries ----

std::vector<std::string> FacebookLeaderboardPannel::GetFriendsIds() const {
  // One element goes in for each friend, in list order, so an index here matches GetFriendsNames
  // and GetFriendsId.
  std::vector<std::string> out;
  for (const auto& f : friends) out.push_back(f.value("id", ""));
  return out;
}

namespace {

// Friends' entries carry a first name only; it stands in for the name.
std::string EntryName(const nlohmann::json& entry) {
  // The type is tested as well as the key, since get<std::string>() throws on a value that is not
  // a string.
  if (entry.contains("name") && entry["name"].is_string()) return entry["name"].get<std::string>();
  return entry.value("first_name", "");
}

}  // namespace

std::vector<std::string> FacebookLeaderboardPannel::GetFriendsNames() const {
  std::vector<std::string> out;
  for (const auto& f : friends) out.push_back(EntryName(f));
  return out;
}

std::string FacebookLeaderboardPannel::GetFriendsId(int index) const {
  // Checked while the index is still signed: with three friends 0 to 2 are valid, and -1 must not
  // reach the cast, where it would become a huge index.
  if (index < 0 || index >= GetFriendsCount()) return {};
  return friends[static_cast<std::size_t>(index)].value("id", "");
}

// Searches from the front, so the first entry with the id decides; "Name?" means that no entry
// matched.
std::string FacebookLeaderboardPannel::GetFriendNameByFacebookId(const std::string& id) const {
  for (const auto& f : friends) {
    if (f.value("id", "") == id) return EntryName(f);
  }
  return "Name?";
}
