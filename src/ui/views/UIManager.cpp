/*
 * Changes views in two halves joined by tween callbacks: ShowView darkens the mask and records the
 * target in _pendingView, and once the mask is black OnCameraFadeInComplete passes that target to
 * ShowViewEx. That parks the views, raises the target and starts clearing the mask, and
 * OnCameraFadeOutComplete then does the work that waits for a clear screen. Start skips the first
 * half and goes straight to ShowViewEx. ShowViewEx does not set _pendingView, so a direct caller
 * must set it first, as Start does, or the last step acts for another view.
 */
#include "ui/views/UIManager.h"

#include "platform/motion/Tween.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "player/UserManager.h"
#include "services/AdBannerManager.h"
#include "services/FacebookPlayer.h"
#include "services/HouseAdManager.h"
#include "sound/MusicManager.h"
#include "stages/StageManager.h"
#include "ui/game/GameView.h"
#include "ui/map/FacebookLeaderboardPannel.h"
#include "ui/map/MainView.h"
#include "ui/map/MapPanel.h"
#include "ui/views/AdDisplay.h"
#include "ui/views/BackgroundPanel.h"
#include "ui/views/MyUIRoot.h"
#include "ui/windows/StagePassPanel.h"

using platform::Color;
using platform::GameObject;
using platform::Ref;
using platform::Tween;
using platform::Vec3;

UIManager* UIManager::_instance = nullptr;

void UIManager::Start() {
  _uiRoot = gameObject()->scene().Find("UI2DRoot");
  if (GameObject* root = _uiRoot.get()) {
    if (GameObject* cam = root->FindChild("Camera")) {
      _camera = cam->GetComponent<platform::Camera>();
      _uiCamera = _camera;
    }
  }
  _instance = this;
  if (_camera) _camera->gameObject()->SetLocalPosition({0.0f, 0.0f, 0.0f});
  _pendingView = VIEW_SPLASH;
  ShowViewEx(VIEW_SPLASH);
}

void UIManager::OnDestroy() {
  // A later instance that has already registered itself keeps its place.
  if (_instance == this) _instance = nullptr;
}

void UIManager::ShowView(int viewIndex) {
  _fading = true;
  if (GameObject* mask = _cameraMask.get()) {
    Tween::ColorTo(mask, Color(0.0f, 0.0f, 0.0f, 1.0f), _cameraFadeTweenTime)
        .SetEase(platform::Ease::Linear)
        .OnComplete([self = Ref<UIManager>(this)] {
          // The manager may be gone by the time the tween ends, so the callback tests its
          // reference first.
          if (self) self->OnCameraFadeInComplete();
        });
  }
  // The fade-in callback reads this when it runs, so a second ShowView during the fade replaces
  // the target: 1 and then 2 opens the game.
  _pendingView = viewIndex;
  // VIEW_GAME switches the main view off, so it is switched on again here, while the mask darkens,
  // ahead of ShowViewEx.
  if (viewIndex == VIEW_MAIN && _mainView) _mainView->SetActive(true);
  if (auto* fb = FacebookLeaderboardPannel::GetInstance()) fb->HideWindow();
}

void UIManager::OnCameraFadeInComplete() { ShowViewEx(_pendingView); }

void UIManager::HideAllViews() {
  struct Park {
    Ref<GameObject>* view;
    Vec3 at;
    bool deactivate;
  };
  // The main view alone is moved without being deactivated, so it stays active while parked;
  // VIEW_GAME turns it off itself.
  const Park parks[] = {
      {&_splashView, {0, -2272, 0}, true},
      {&_mainView, {2272, 2272, 0}, false},
      {&_aboutView, {0, -4454, 0}, true},
      {&_stageView, {-1136, -1136, 0}, true},
      {&_gameView, {0, 1136, 0}, true},
      {&_boostView, {-1136, 0, 0}, true},
      {&_chapterView, {-2272, 0, 0}, true},
      {&_stagePassView, {-1136, -1136, 0}, true},
      {&_globalScoresView, {-1136, -2272, 0}, true},
      {&_moreAppView, {-2272, -2272, 0}, true},
      {&_gameOverView, {-3408, -2272, 0}, true},
  };
  for (const Park& p : parks) {
    GameObject* view = p.view->get();
    if (view == nullptr) continue;
    view->SetLocalPosition(p.at);
    if (p.deactivate) view->SetActive(false);
  }
}

void UIManager::ShowViewEx(int viewIndex) {
  _fading = true;
  if (GameObject* mask = _cameraMask.get()) {
    Tween::ColorTo(mask, Color(0.0f, 0.0f, 0.0f, 0.0f), _cameraFadeTweenTime)
        .SetEase(platform::Ease::Linear)
        .OnComplete([self = Ref<UIManager>(this)] {
          if (self) self->OnCameraFadeOutComplete();
        });
  }
  // Height by which raise lifts a view when an ad is to show; the game and splash views bypass
  // raise and stay at 0.
  const float y =
      AdDisplay::WillDisplayAD() ? static_cast<float>(MyUIRoot::GetMagicHeight()) : 0.0f;
  // Runs before the switch, so an index with no case, such as VIEW_CHART, leaves the views parked.
  HideAllViews();

  auto raise = [y](const Ref<GameObject>& view) {
    if (!view) return;
    view->SetActive(true);
    view->SetLocalPosition({0.0f, y, 0.0f});
  };
  BackgroundPanel* bg = BackgroundPanel::GetInstance();
  switch (viewIndex) {
    case VIEW_MAIN:
      raise(_mainView);
      if (bg != nullptr) bg->ShowMapBg();
      // The stage after the highest one: with HighestStage() at 4 the map goes to 5.
      if (MapPanel* map = MapPanel::GetInstance()) map->GoStage(StageManager::HighestStage() + 1);
      if (MainView* main = MainView::GetInstance()) main->ResetPos();
      break;
    case VIEW_GAME:
      if (_gameView) {
        _gameView->SetActive(true);
        _gameView->SetLocalPosition({0.0f, 0.0f, 0.0f});
      }
      if (_mainView) _mainView->SetActive(false);
      if (MusicManager* music = MusicManager::GetInstance()) music->PlayBGM(2, 100);
      if (bg != nullptr) bg->ShowGameBg();
      // The game starts as the mask begins to clear, not once it has cleared.
      if (GameView* game = GameView::GetInstance())
        game->GameStartFromStage(UserManager::GetInstance()->Stage());
      break;
    case VIEW_ABOUT:
      raise(_aboutView);
      break;
    case VIEW_BOOST:
      // Shown in place, as the other views: parked it would be off screen.
      raise(_boostView);
      break;
    case VIEW_CHAPTER:
      raise(_chapterView);
      if (bg != nullptr) bg->ShowMainBg();
      break;
    case VIEW_STAGE_PASS:
      raise(_stagePassView);
      // Filled before it shows; its stars start once the fade has cleared.
      if (_stagePassView) {
        if (auto* pass = _stagePassView->GetComponentInChildren<StagePassPanel>(true))
          pass->PanelPreload();
      }
      break;
    case VIEW_GLOBAL_SCORES:
      raise(_globalScoresView);
      break;
    case VIEW_MORE_APP:
      raise(_moreAppView);
      break;
    case VIEW_GAME_OVER:
      raise(_gameOverView);
      break;
    case VIEW_SPLASH:
      if (_splashView) {
        _splashView->SetActive(true);
        _splashView->SetLocalPosition({0.0f, 0.0f, 0.0f});
      }
      if (bg != nullptr) bg->ShowMainBg();
      break;
    default:
      break;
  }
}

void UIManager::OnCameraFadeOutComplete() {
  // Cleared before the follow-up calls, so code they reach already sees Fading() as false.
  _fading = false;
  if (_pendingView == VIEW_SPLASH) {
    if (HouseAdManager* houseAds = HouseAdManager::GetInstance()) houseAds->CheckHouseAdWindowPop();
    if (AdBannerManager* ads = AdBannerManager::GetInstance()) ads->NotifyFirstViewLoaded();
  }
  if (_pendingView == VIEW_STAGE_PASS) {
    StagePassPanel* pass = StagePassPanel::GetInstance();
    // With no instance registered, the panel is looked up under its view instead.
    if (pass == nullptr && _stagePassView)
      pass = _stagePassView->GetComponentInChildren<StagePassPanel>(true);
    if (pass != nullptr) pass->PanelLoaded();
  }
  // Repeats ResetPos and GoStage, first called under the black mask, and adds GotoStage, which is
  // left until the screen is clear.
  if (_pendingView == VIEW_MAIN) {
    if (MainView* main = MainView::GetInstance()) main->ResetPos();
    platform::Log::Write("", "UIManager  FacebookPlayer goto stage");
    if (FacebookPlayer* player = FacebookPlayer::GetInstance())
      player->GotoStage(StageManager::HighestStage() + 1);
    if (MapPanel* map = MapPanel::GetInstance()) map->GoStage(StageManager::HighestStage() + 1);
  }
  if (_pendingView == VIEW_SPLASH) {
    if (auto* fb = FacebookLeaderboardPannel::GetInstance()) fb->ShowWindow(true, false, 0);
  }
}

void UIManager::OnGameTweenComplete() { platform::Log::Write("", "OnGameTweenComplete  start"); }
