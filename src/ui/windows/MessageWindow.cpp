/*
 * Opens and closes the game's popup windows, message dialogs and sliding banners. Open clones a
 * template, stacks it and records it in _openOrder; each kind of window is then held in a slot of
 * its own, and a filled slot stops a second copy. Closing goes through PopupClose, which lets the
 * window's body script finish the job, or DestroyNow, which removes it at once. OnMessageOK acts
 * on _type, which the openers set. Banners move by chained tweens, and Update counts the frames
 * they stay before closing them.
 */
#include "ui/windows/MessageWindow.h"

#include "board/GameEngine.h"
#include "platform/motion/Tween.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/services/UrlOpener.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "player/UserManager.h"
#include "sound/MusicManager.h"
#include "stages/StageManager.h"
#include "stages/TrainingManager.h"
#include "ui/game/GameHint.h"
#include "ui/game/GameView.h"
#include "ui/map/FacebookLeaderboardPannel.h"
#include "ui/map/MapPanel.h"
#include "ui/views/AdDisplay.h"
#include "ui/views/UIManager.h"
#include "ui/windows/PopupWindowBodyScript.h"

using platform::GameObject;
using platform::Ref;
using platform::Tween;
using platform::Vec3;

MessageWindow* MessageWindow::_instance = nullptr;

namespace {

// Windows are lifted by 1000 to 40900 (1000 + 399 * 100) and dialogs by at least 50000, which
// keeps the two bands apart.
constexpr int kWindowDepthBase = 1000;
constexpr int kDialogDepthBase = 50000;
constexpr int kWindowDepthStep = 100;
constexpr int kDepthSlots = 400;

// The whole tree moves by the same amount, so the order inside a window is kept. Successive
// windows are 100 apart, so a template whose own depths span 100 or more would mix with the next
// window.
void LiftDepth(GameObject* o, int by) {
  o->SetDepth(o->depth() + by);
  for (int i = 0; i < o->childCount(); ++i) LiftDepth(o->GetChild(i), by);
}

// A missing window, child or label leaves the text unset without an error, so callers can pass the
// result of a failed Open.
void SetLabel(GameObject* window, const char* child, const std::string& text) {
  if (window == nullptr) return;
  if (GameObject* o = window->FindDescendant(child)) {
    if (auto* label = o->GetComponent<platform::Label>()) label->text = text;
  }
}

}  // namespace

void MessageWindow::Start() { _instance = this; }

void MessageWindow::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

// Returns null for an empty template; the caller's slot then stays empty and a later call may try
// again. Nothing here checks for a copy already open, which is left to the callers.
GameObject* MessageWindow::Open(const Ref<GameObject>& tmpl, const Vec3& position) {
  if (!tmpl) return nullptr;
  GameObject* window = gameObject()->scene().Instantiate(tmpl.get(), gameObject());
  window->SetActive(true);
  window->SetLocalScale({1.0f, 1.0f, 1.0f});
  window->SetLocalPosition(position);
  // A window opened later draws, and takes the pointer, above those open
  // before it (the life shop over the stage description); the message and
  // warning dialogs above every other window.
  const bool dialog = tmpl == messageWindowTemplate || tmpl == warningWindowTemplate;
  // The count wraps long before the fade mask's depth is reached.
  _openCount = (_openCount + 1) % kDepthSlots;
  // If the first window opened is a shop it is lifted by 1100; a message opened next is lifted by
  // 50200.
  LiftDepth(window, (dialog ? kDialogDepthBase : kWindowDepthBase) + _openCount * kWindowDepthStep);
  // Windows already destroyed are dropped here, so the list does not grow with each opening. The
  // newest stays at the back, which is the order BackKeyOnTopWindow relies on.
  std::erase_if(_openOrder, [](const Ref<GameObject>& w) { return !w; });
  _openOrder.emplace_back(window);
  return window;
}

// Goes from the newest window to the oldest and stops at the first one a slot below still holds.
// True means the key was used up, which includes the stage-failed window, where nothing closes but
// the windows beneath are not reached. A window closed through PopupClose has already left its
// slot, so it matches nothing and the search goes on.
bool MessageWindow::BackKeyOnTopWindow() {
  auto click = [] {
    if (MusicManager* music = MusicManager::GetInstance()) music->PlayButtonClickSound();
  };
  for (auto it = _openOrder.rbegin(); it != _openOrder.rend(); ++it) {
    const Ref<GameObject>& w = *it;
    if (!w) continue;
    if (w == _pauseWindow) {
      // As its resume button: the board goes on once the window has gone.
      ClosePauseWindow();
      click();
    } else if (w == _stageFailedWindow) {
      // Its buttons choose between playing on, replaying and going home.
    } else if (w == _stageDescWindow) {
      click();
      CloseStageDescWindow();
      // CloseStageDescWindow handles only the description's slot, so the leaderboard is told
      // separately.
      if (auto* fb = FacebookLeaderboardPannel::GetInstance()) fb->HideWindow();
    } else if (w == _coinsPurchaseWindow) {
      click();
      PurchaseClose();
    } else if (w == _lifePurchaseWindow) {
      click();
      PurchaseLifeClose();
    } else if (w == _settingWindow) {
      click();
      CloseSettingWindow();
    } else if (w == _houseAdWindow) {
      click();
      CloseHouseAdWindow();
    } else if (w == _reviewWindow) {
      click();
      CloseReviewWindow();
    } else if (w == _freeCoinsWindow) {
      click();
      CloseFreeCoinsWindow();
    } else if (w == _dailyShareWindow) {
      click();
      CloseDailyShareWindow();
    } else if (w == _crossPromotionWindow) {
      click();
      CloseCrossPromotionWindow();
    } else if (w == _friendAppRequestWindow) {
      click();
      CloseFriendAppRequest();
    } else {
      // Closing already, or a banner: not a window the key acts on.
      continue;
    }
    return true;
  }
  return false;
}

// Empties the slot before the window has gone. The kind counts as closed at once, so a new one can
// open while the old one is still on its way out.
void MessageWindow::PopupClose(Ref<GameObject>& slot) {
  GameObject* window = slot.get();
  slot.reset();
  if (window == nullptr) return;
  if (auto* body = window->GetComponent<PopupWindowBodyScript>()) {
    body->CloseWindow();
  } else {
    platform::Destroy(window);
  }
}

// For cases where the object must be gone before the next statement, such as when another banner
// is about to take its place. No closing effect is played.
void MessageWindow::DestroyNow(Ref<GameObject>& slot) {
  GameObject* window = slot.get();
  slot.reset();
  if (window != nullptr) platform::DestroyImmediate(window);
}

// --- message and warning dialogs ---

void MessageWindow::ShowMessage(const std::string& /*title*/, const std::string& message,
                                int type) {
  // Any earlier message is closed first, because both dialogs share the _window slot and it is
  // about to be overwritten.
  Hide();
  DestroyNow(_dialog);
  _window = Open(messageWindowTemplate, {0.0f, 0.0f, -24.0f});
  SetLabel(_window.get(), "Delay-Message-Label", message);
  _type = type;
}

void MessageWindow::ShowWarning(const std::string& message) {
  Hide();
  DestroyNow(_dialog);
  // With no warning template the message template serves instead, so both need a child of the same
  // label name.
  _window = Open(warningWindowTemplate ? warningWindowTemplate : messageWindowTemplate,
                 {0.0f, 0.0f, -22.0f});
  SetLabel(_window.get(), "Delay-Message-Label", message);
  _type = MESSAGE_WINDOW_WARNING;
}

// Closes only a message or warning; CloseDialog works on the separate _dialog slot.
void MessageWindow::Hide() { PopupClose(_window); }

void MessageWindow::CloseDialog() { PopupClose(_dialog); }

// The dialog is closed before acting, because some cases open another message or window. _type
// outlives the dialog, so the switch can still read it. A warning has no case and ends in the
// default, so OK merely closes it.
void MessageWindow::OnMessageOK() {
  Hide();
  switch (_type) {
    case MESSAGE_WINDOW_NEW_GAME_CONFIRM:
      if (UIManager* ui = UIManager::GetInstance()) ui->ShowView(UIManager::VIEW_GAME);
      break;
    case MESSAGE_WINDOW_BUY_CORNS_CONFIRM:
      if (UIManager* ui = UIManager::GetInstance()) ui->ShowView(UIManager::VIEW_STORE);
      break;
    case MESSAGE_WINDOW_PURCHASE_IN_GAME:
      // The shop sets _type to its own value, which has no case in this switch.
      PurchaseGoldCorns();
      break;
    case MESSAGE_WINDOW_CUSTOMER_REVIEW:
      OpenUrl(reviewPageUrl);
      break;
    case MESSAGE_WINDOW_QUIT_GAME:
      if (onQuitApplication) onQuitApplication();
      break;
    case MESSAGE_WINDOW_NEW_GAME_WARNING_1:
      // The first confirmation only leads to a second one, so stage records are reset after two
      // OKs and not before.
      ShowMessage("", MESSAGE_NEW_GAME_2, MESSAGE_WINDOW_NEW_GAME_WARNING_2);
      break;
    case MESSAGE_WINDOW_NEW_GAME_WARNING_2:
      // The records are reset before the map is told to update, so that the update follows the
      // change.
      StageManager::ResetStageRecords();
      if (MapPanel* map = MapPanel::GetInstance()) map->UpdateAllStageStatus();
      CloseStageDescWindow();
      if (UIManager* ui = UIManager::GetInstance()) ui->ShowView(UIManager::VIEW_MAIN);
      break;
    case MESSAGE_WINDOW_FACEBOOK_LOGIN:
      if (auto* fb = FacebookLeaderboardPannel::GetInstance()) fb->NotifyLoginButtonClicked();
      break;
    default:
      break;
  }
}

void MessageWindow::OnMessageNO() {
  // Read before Hide, so that nothing run by the closing can alter which case is chosen.
  const int type = _type;
  Hide();
  if (type == MESSAGE_WINDOW_FACEBOOK_DEVICE_LOGIN) {
    if (auto* fb = FacebookLeaderboardPannel::GetInstance()) fb->CancelLogin();
  }
}

void MessageWindow::OpenUrl(const std::string& url) {
  // A handler set from outside replaces the platform's opener; the two are never both called.
  if (onOpenUrl)
    onOpenUrl(url);
  else
    platform::UrlOpener::Open(url);
}

// --- guarded popup windows ---

bool MessageWindow::OpenGuarded(Ref<GameObject>& slot, const Ref<GameObject>& tmpl, float z) {
  // An open window makes this return false with the message dialog and _type untouched. True means
  // only that the slot was free: with an empty template it is still returned, though no window
  // came up.
  if (slot) return false;
  Hide();
  slot = Open(tmpl, {0.0f, 0.0f, z});
  return true;
}

void MessageWindow::PurchaseGoldCorns() {
  if (_coinsPurchaseWindow) return;
  Hide();
  // The life shop is destroyed at once, so the two shops do not overlap when the coin shop is
  // opened from it.
  PurchaseLifeClose();
  _coinsPurchaseWindow = Open(coinsPurchaseWindowTemplate, {0.0f, 0.0f, -19.0f});
  _type = MESSAGE_WINDOW_PRUCHASE_CORNS;
}

void MessageWindow::PurchaseClose() { PopupClose(_coinsPurchaseWindow); }

void MessageWindow::PurchaseLife() {
  if (_lifePurchaseWindow) return;
  Hide();
  _lifePurchaseWindow = Open(lifePurchaseWindowTemplate, {0.0f, SLIDE_START_Y, -9.0f});
  SlideIn(_lifePurchaseWindow.get(), -9.0f);
  _type = MESSAGE_WINDOW_PRUCHASE_CORNS;
}

// Leaves without a closing effect and takes _dialog along. When the life shop is not open, the
// early return leaves _dialog alone, so PurchaseGoldCorns can call this freely.
void MessageWindow::PurchaseLifeClose() {
  if (!_lifePurchaseWindow) return;
  DestroyNow(_lifePurchaseWindow);
  CloseDialog();
}

void MessageWindow::StageFailed() {
  if (OpenGuarded(_stageFailedWindow, stageFailedWindowTemplate, -7.0f))
    _type = MESSAGE_WINDOW_PRUCHASE_CORNS;
}

void MessageWindow::StageFailedClose() { PopupClose(_stageFailedWindow); }

void MessageWindow::ShowSettingWindow() {
  OpenGuarded(_settingWindow, settingWindowTemplate, -10.0f);
}

void MessageWindow::CloseSettingWindow() { PopupClose(_settingWindow); }

void MessageWindow::ShowHouseAdWindow() {
  OpenGuarded(_houseAdWindow, houseAdWindowTemplate, -10.0f);
}

void MessageWindow::CloseHouseAdWindow() { PopupClose(_houseAdWindow); }

void MessageWindow::ShowStageDescWindow() {
  OpenGuarded(_stageDescWindow, stageDescWindowTemplate, -10.0f);
}

void MessageWindow::CloseStageDescWindow() { PopupClose(_stageDescWindow); }

void MessageWindow::ShowReviewWindow() { OpenGuarded(_reviewWindow, reviewWindowTemplate, -11.0f); }

// Slides in two legs, first to -boundValue and then out to SLIDE_OUT_Y, and only then closes the
// popup. Unlike a plain PopupClose, the slot stays filled during the slide, so ShowReviewWindow is
// refused until it ends.
void MessageWindow::CloseReviewWindow() {
  GameObject* window = _reviewWindow.get();
  if (window == nullptr) return;
  Ref<MessageWindow> self(this);
  Tween::MoveTo(window, {0.0f, -boundValue, -11.0f}, tweenTime)
      .SetEase(platform::Ease::Linear)
      .OnComplete([self, window = Ref<GameObject>(window)] {
        if (!self || !window) return;
        Tween::MoveTo(window.get(), {0.0f, SLIDE_OUT_Y, -11.0f}, self->tweenTime)
            .SetEase(platform::Ease::Linear)
            .OnComplete([self, window] {
              // The slot is compared again, as it may have been emptied or given to another window
              // since the slide began.
              if (self && window && self->_reviewWindow == window) PopupClose(self->_reviewWindow);
            });
      });
}

// The guard is written out here because the board has to be paused between the check and the
// opening. It also keeps a repeated call from pausing the board twice.
void MessageWindow::ShowPauseWindow() {
  if (_pauseWindow) return;
  Hide();
  PauseBoard();
  _pauseWindow = Open(pauseWindowTemplate, {0.0f, 0.0f, -11.0f});
}

void MessageWindow::ClosePauseWindow() { PopupClose(_pauseWindow); }

// ClosePauseWindow does not resume the board itself; that happens in this call, once the window
// reports that it has closed.
void MessageWindow::NotifyPauseWindowClosed() {
  // Given up from the window: the lose sequence plays over a paused board.
  if (GameView* view = GameView::GetInstance(); view != nullptr && view->Losing()) return;
  ResumeBoard();
}

void MessageWindow::ShowFreeCoinsWindow() {
  if (OpenGuarded(_freeCoinsWindow, freeCoinsWindowTemplate, -10.0f))
    _type = MESSAGE_WINDOW_PRUCHASE_CORNS;
}

void MessageWindow::CloseFreeCoinsWindow() { PopupClose(_freeCoinsWindow); }

void MessageWindow::ShowDailyShareWindow() {
  if (OpenGuarded(_dailyShareWindow, dailyShareWindowTemplate, -10.0f))
    _type = MESSAGE_WINDOW_PRUCHASE_CORNS;
}

void MessageWindow::CloseDailyShareWindow() { PopupClose(_dailyShareWindow); }

void MessageWindow::ShowCrossPromotionWindow(int cIndex) {
  // While one promotion is open, a request for another index is dropped and the first stays.
  if (_crossPromotionWindow) return;
  Hide();
  _crossPromotionIndex = cIndex;
  _crossPromotionWindow = Open(crossPromotionWindowTemplate, {0.0f, SLIDE_START_Y, -10.0f});
  if (GameObject* w = _crossPromotionWindow.get()) {
    if (GameObject* snap = w->FindDescendant("snapshot")) {
      // The index picks the picture by name: 3 gives "CP_3".
      if (auto* sprite = snap->GetComponent<platform::Sprite>())
        sprite->spriteName = "CP_" + std::to_string(_crossPromotionIndex);
    }
  }
  SlideIn(_crossPromotionWindow.get(), -10.0f);
}

void MessageWindow::CloseCrossPromotionWindow() {
  if (!_crossPromotionWindow) return;
  DestroyNow(_crossPromotionWindow);
  CloseDialog();
}

void MessageWindow::ShowFriendAppRequest(const std::string& fid, const std::string* friendName,
                                         const std::string* message, int requestType) {
  if (_friendAppRequestWindow) return;
  Hide();
  // A null message keeps the text of the previous request, which is then shown again.
  if (message != nullptr) appRequestMessage = *message;
  friendId = fid;
  platform::Log::Write("", "ShowFriendAppRequest  request type=" + std::to_string(requestType));
  std::string name;
  // A given name wins, even an empty one; otherwise the leaderboard is asked by id, and without a
  // leaderboard the name stays empty.
  if (friendName != nullptr) {
    name = *friendName;
  } else if (auto* fb = FacebookLeaderboardPannel::GetInstance()) {
    name = fb->GetFriendNameByFacebookId(fid);
  }
  _friendAppRequestWindow = Open(friendAppRequestWindowTemplate, {0.0f, SLIDE_START_Y, -10.0f});
  SetLabel(_friendAppRequestWindow.get(), "FriendName-Label", name);
  SetLabel(_friendAppRequestWindow.get(), "Message-Label", appRequestMessage);
  _type = MESSAGE_WINDOW_PRUCHASE_CORNS;
  friendAppRequestType = requestType;
  SlideIn(_friendAppRequestWindow.get(), -10.0f);
}

void MessageWindow::CloseFriendAppRequest() {
  if (!_friendAppRequestWindow) return;
  DestroyNow(_friendAppRequestWindow);
  CloseDialog();
}

// Passes the resting place by boundValue and then comes back to y = 0, taking tweenTime for each
// leg. The callbacks hold Refs and test them, so the motion simply ends if the window or this
// object is destroyed between the legs.
void MessageWindow::SlideIn(GameObject* window, float z) {
  if (window == nullptr) return;
  Ref<MessageWindow> self(this);
  Tween::MoveTo(window, {0.0f, -boundValue, z}, tweenTime)
      .SetEase(platform::Ease::Linear)
      .OnComplete([self, window = Ref<GameObject>(window), z] {
        if (!self || !window) return;
        Tween::MoveTo(window.get(), {0.0f, 0.0f, z}, self->tweenTime)
            .SetEase(platform::Ease::Linear);
      });
}

// --- splash-time banner ---

void MessageWindow::ShowSplashTimeBanner() {
  // One banner at a time; a repeated call does not replay the sound either.
  if (_splashTimeBannerObject) return;
  Hide();
  if (MusicManager* music = MusicManager::GetInstance())
    music->PlaySE(MusicManager::SE_CLIP_COMBO_4, 100, 2);
  _splashTimeBannerObject = Open(splashTimeBannerTemplate, {0.0f, SLIDE_START_Y, -11.0f});
  GameObject* banner = _splashTimeBannerObject.get();
  if (banner == nullptr) return;
  Ref<MessageWindow> self(this);
  Tween::MoveTo(banner, {0.0f, -boundValue, -11.0f}, tweenTime)
      .SetEase(platform::Ease::Linear)
      .OnComplete([self, banner = Ref<GameObject>(banner)] {
        if (!self || !banner) return;
        Tween::MoveTo(banner.get(), {0.0f, 0.0f, -10.0f}, self->tweenTime)
            .SetEase(platform::Ease::Linear)
            .OnComplete([self] {
              if (!self) return;
              // Counting starts only when the banner has come to rest, so the time spent sliding
              // in does not shorten its stay.
              self->_splashTimeTannerIndex = 0;
              self->_splashTimeBanner = true;
            });
      });
}

void MessageWindow::CloseSplashTimeBanner() {
  GameObject* banner = _splashTimeBannerObject.get();
  Ref<MessageWindow> self(this);
  // Shared by both ways out below. The banner is destroyed before splash time starts, so it is no
  // longer over the board at that point.
  auto finish = [self] {
    if (!self) return;
    DestroyNow(self->_splashTimeBannerObject);
    self->CloseDialog();
    self->StartSplashTime();
  };
  // With no banner there is nothing to slide, but splash time still has to start.
  if (banner == nullptr) {
    finish();
    return;
  }
  Tween::MoveTo(banner, {0.0f, -boundValue, -11.0f}, tweenTime)
      .SetEase(platform::Ease::Linear)
      .OnComplete([self, banner = Ref<GameObject>(banner), finish] {
        if (!self || !banner) return;
        Tween::MoveTo(banner.get(), {0.0f, SLIDE_OUT_Y, -11.0f}, self->tweenTime)
            .SetEase(platform::Ease::Linear)
            .OnComplete(finish);
      });
}

// --- tutorial and stage-target banner ---

void MessageWindow::ShowTrainingBanner(const std::string& text, bool timed, int targetP) {
  // A banner already in place wins and the new text is dropped. A caller that wants to replace it
  // must empty the slot first, as CheckNextTrainingStep does.
  if (_stageTargetBanner) {
    platform::Log::Write("", "ShowTrainingBanner  _stageTargetBanner != null");
    return;
  }
  _trainingBannerShow = true;
  Hide();
  trainingTargetPos = targetP;
  // Read when the slide ends: a timed banner then starts its frame count, while an untimed one
  // stays until it is closed by a call. For an untimed banner with a target of 100 and an ad due,
  // the line below raises the resting height to 142.
  _timedFlag = timed;
  // A banner that waits for the player stays clear of the ad at the bottom.
  if (!timed && AdDisplay::WillDisplayAD()) trainingTargetPos += 42;
  _stageTargetBanner = Open(stageTargetBannerTemplate, {0.0f, SLIDE_START_Y, -11.0f});
  GameObject* banner = _stageTargetBanner.get();
  if (banner == nullptr) return;
  SetLabel(banner, "Label", text);
  if (GameObject* bg = banner->FindDescendant("SlicedSprite (whiteBg)")) {
    if (auto* sprite = bg->GetComponent<platform::Sprite>()) sprite->color.a = 0.0f;
    bg->SetActive(false);
  }
  Ref<MessageWindow> self(this);
  // Copied into the callbacks, so a later change to trainingTargetPos cannot bend a slide already
  // under way.
  const float rest = static_cast<float>(trainingTargetPos);
  Tween::MoveTo(banner, {0.0f, rest - boundValue, -11.0f}, tweenTime)
      .SetEase(platform::Ease::Linear)
      .OnComplete([self, banner = Ref<GameObject>(banner), rest] {
        if (!self || !banner) return;
        Tween::MoveTo(banner.get(), {0.0f, rest, -10.0f}, self->tweenTime)
            .SetEase(platform::Ease::Linear)
            .OnComplete([self, banner] {
              // The count starts only for the banner that is still in the slot; one closed or
              // replaced while sliding in must not start a timer for its successor.
              if (!self || !banner || self->_stageTargetBanner != banner || !self->_timedFlag)
                return;
              self->_bannerIndex = 0;
              self->_showBanner = true;
            });
      });
}

// Dips to the given height, leaves, and runs the follow-up last. The follow-up is skipped if the
// banner is destroyed or replaced on the way, so callers must not count on it running.
void MessageWindow::SlideBannerOut(float dip, std::function<void()> then) {
  GameObject* banner = _stageTargetBanner.get();
  if (banner == nullptr) return;
  Ref<MessageWindow> self(this);
  Ref<GameObject> ref(banner);
  Tween::MoveTo(banner, {0.0f, dip, -11.0f}, tweenTime)
      .SetEase(platform::Ease::Linear)
      .OnComplete([self, ref, then = std::move(then)] {
        if (!self || !ref) return;
        Tween::MoveTo(ref.get(), {0.0f, SLIDE_OUT_Y, -11.0f}, self->tweenTime)
            .SetEase(platform::Ease::Linear)
            .OnComplete([self, ref, then] {
              // A banner removed at once meanwhile, or replaced, ends here.
              if (!self || !ref || self->_stageTargetBanner != ref) return;
              // Emptied before the follow-up runs, so that a banner opened from there finds the
              // slot free.
              DestroyNow(self->_stageTargetBanner);
              self->CloseDialog();
              if (then) then();
            });
      });
}

void MessageWindow::ShowTrainingStep(const TrainingStep& step) {
  // A step is either guided, resting at its own height until closed, or timed, resting at 0.
  ShowTrainingBanner(step.text, !step.guided, step.guided ? step.restHeight : 0);
  GameEngine* engine = GameEngine::GetInstance();
  if (!step.guided) {
    if (engine != nullptr) engine->UnCoverAllCubes();
    return;
  }
  // A guided step covers the board except for the cubes the player is to use, then points them out
  // with the hint.
  if (engine != nullptr) engine->CoverCubesExceptPos(step.uncovered);
  if (GameHint* hint = GameHint::GetInstance()) hint->Show(step.hint);
}

// Begins the stage's tutorial. With no user, or no first step for the stage, nothing is shown and
// magicStepIndex keeps its value.
void MessageWindow::ShowStageTargetBanner() {
  const UserManager* user = UserManager::GetInstance();
  const TrainingStep* step = user != nullptr ? TrainingManager::FirstStep(user->Stage()) : nullptr;
  if (step == nullptr) return;
  ShowTrainingStep(*step);
  magicStepIndex = 1;
}

void MessageWindow::CheckNextTrainingStep() {
  const UserManager* user = UserManager::GetInstance();
  if (user == nullptr) return;
  // Starts at the current index and receives the new one from NextStep; it is stored only after a
  // step has been found and shown.
  int after = magicStepIndex;
  const TrainingStep* step = TrainingManager::NextStep(user->Stage(), magicStepIndex, after);
  if (step == nullptr) return;
  // Removed at once and not by sliding, since ShowTrainingBanner would refuse the new text while
  // the old banner fills the slot.
  if (step->replacesBanner && _stageTargetBanner) DestroyNow(_stageTargetBanner);
  ShowTrainingStep(*step);
  magicStepIndex = after;
}

// The exit that leads into the stage: once the banner has gone, the engine is told to start its
// opening view move. Update calls this when a timed banner's frames run out.
void MessageWindow::CloseStageTargetBanner() {
  if (!_stageTargetBanner) return;
  // Nothing waits on a banner that is leaving: the player's next action
  // must not close it again and run the tutorial on.
  _trainingBannerShow = false;
  _showBanner = false;
  Ref<MessageWindow> self(this);
  SlideBannerOut(-boundValue, [self] {
    if (!self) return;
    if (GameEngine* engine = GameEngine::GetInstance()) engine->StartupViewWindowMove();
  });
}

// The exit that carries the tutorial on, by asking the engine for pending training. The flag makes
// a second call during the slide do nothing, so one banner cannot advance the tutorial twice.
void MessageWindow::CloseTrainingBanner() {
  if (!_stageTargetBanner || !_trainingBannerShow) return;
  _trainingBannerShow = false;
  Ref<MessageWindow> self(this);
  // The dip is measured from the resting height, so a banner resting at 142 first moves to 142 -
  // boundValue.
  SlideBannerOut(static_cast<float>(trainingTargetPos) - boundValue, [self] {
    if (!self) return;
    if (GameEngine* engine = GameEngine::GetInstance()) engine->CheckTrainingPending();
  });
}

// Removes the banner with no slide and no follow-up call to the engine. A slide already running
// finds its banner gone and stops.
void MessageWindow::CloseTrainingBannerIM() {
  if (_stageTargetBanner) DestroyNow(_stageTargetBanner);
  _trainingBannerShow = false;
  _showBanner = false;
  CloseDialog();
}

// --- per frame ---

void MessageWindow::Update() {
  if (_showBanner) {
    ++_bannerIndex;
    // The test is strict, so the banner closes on the update after the count has reached the
    // maximum. Its flag is cleared first, so the close is asked for once.
    if (_bannerIndex > BANNER_FRAME_MAX) {
      _showBanner = false;
      CloseStageTargetBanner();
    }
  }
  // The splash banner has its own flag and counter, so both kinds can be timed in the same frame.
  if (_splashTimeBanner) {
    ++_splashTimeTannerIndex;
    if (_splashTimeTannerIndex > SPLASH_TIME_BANNER_FRAME_MAX) {
      _splashTimeBanner = false;
      CloseSplashTimeBanner();
    }
  }
}

// --- the board ---

void MessageWindow::PauseBoard() {
  if (GameEngine* engine = GameEngine::GetInstance()) engine->GamePause();
}

void MessageWindow::ResumeBoard() {
  if (GameEngine* engine = GameEngine::GetInstance()) engine->GameResume();
}

// Reached only through the end of CloseSplashTimeBanner, after the banner is out of the way.
void MessageWindow::StartSplashTime() {
  if (GameEngine* engine = GameEngine::GetInstance()) engine->NotifySplashTimeStart();
}
