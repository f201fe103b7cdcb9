/*
 * Ties the lifetime of the program's global instances to one Game object. The same sweep runs
 * before the engine is built and after it is destroyed, so a Game neither starts with instances
 * left by an earlier one nor leaves its own behind. Since those instances are shared by the whole
 * process, two Game objects cannot be alive together: building the second would clear what the
 * first is using.
 */
#include "app/Game.h"

#include "board/GameEngine.h"
#include "pieces/ComboManager.h"
#include "pieces/GameClock.h"
#include "platform/services/SocialSdk.h"
#include "player/DataManager.h"
#include "player/HaloManager.h"
#include "player/HeroManager.h"
#include "player/LifeManager.h"
#include "player/RecordManager.h"
#include "player/SettingManager.h"
#include "player/SkillManager.h"
#include "player/UserManager.h"
#include "player/UserRewardManager.h"
#include "services/AdBannerManager.h"
#include "services/AppsFlyerManager.h"
#include "services/DataServerManager.h"
#include "services/FacebookPlayer.h"
#include "services/FireBaseManager.h"
#include "services/GameCenterConnection.h"
#include "services/HouseAdManager.h"
#include "services/IAPConnection.h"
#include "services/RewardAdManager.h"
#include "services/MyTapjoyEventScript.h"
#include "services/OfferWallService.h"
#include "ui/windows/HouseAdList.h"
#include "services/ShareManager.h"
#include "services/UserProfileImageManager.h"
#include "sound/MusicManager.h"
#include "stages/StageManager.h"
#include "stages/TrainingManager.h"
#include "texts/LangManager.h"
#include "ui/effects/Decorations.h"
#include "ui/game/GameBottomViewBanner.h"
#include "ui/game/GameHint.h"
#include "ui/game/GameMessage.h"
#include "ui/game/GameTipManager.h"
#include "ui/game/GameTopBannerView.h"
#include "ui/game/GameView.h"
#include "ui/game/GameWindow.h"
#include "ui/game/StageCompletePanel.h"
#include "ui/map/FacebookLeaderboardPannel.h"
#include "ui/map/MainView.h"
#include "ui/map/MapPanel.h"
#include "ui/views/BackgroundPanel.h"
#include "ui/views/BoostPanel.h"
#include "ui/views/LocalLeaderBoardPanel.h"
#include "ui/views/MyUIRoot.h"
#include "ui/views/SplashView.h"
#include "ui/views/UIManager.h"
#include "ui/windows/MessageWindow.h"
#include "ui/windows/PauseWindow.h"
#include "ui/windows/StageDescPanel.h"
#include "ui/windows/StagePassPanel.h"

// The sweep has to come first: run after the engine is built, it would also drop any instance
// registered during that construction.
Game::Game(const platform::Engine::Options& options) {
  ClearAllInstances();
  engine_ = std::make_unique<platform::Engine>(options);
}

// The engine is reset by hand because members are destroyed only after the destructor's body,
// which would put the sweep ahead of the scene's own teardown.
Game::~Game() {
  // The scene's behaviours clear their own instances as they are destroyed;
  // the plain singletons go after them.
  engine_.reset();
  // `engine_` is null by now, so nothing this call reaches may rely on the scene.
  ClearAllInstances();
}

// Runs at both ends of a Game's life, so each call below must cope with an instance that was never
// made or is already cleared. The list is kept by hand: a singleton not added here carries its
// state into the next Game.
void Game::ClearAllInstances() {
  // Plain singletons, made on first use.
  StageManager::ResetInstance();
  // As these are made on first use, a reset that fetched one already reset would bring it back.
  UserManager::ResetInstance();
  RecordManager::ResetInstance();
  SettingManager::ResetInstance();
  LangManager::ResetInstance();
  HeroManager::ResetInstance();
  HaloManager::ResetInstance();
  ComboManager::ResetInstance();
  AppsFlyerManager::ResetInstance();
  IAPConnection::ResetInstance();

  // Scene-object managers, registered when their objects start.
  GameEngine::ClearInstance();
  GameClock::ClearInstance();
  DataManager::ClearInstance();
  LifeManager::ClearInstance();
  MusicManager::ClearInstance();
  SkillManager::ClearInstance();
  TrainingManager::ClearInstance();
  UserRewardManager::ClearInstance();
  // Cleared by passing null to its setter, as are the two SetCurrent calls further down.
  DataServerManager::SetInstance(nullptr);
  AdBannerManager::ClearInstance();
  FacebookPlayer::ClearInstance();
  HouseAdManager::ClearInstance();
  ShareManager::ClearInstance();
  UserProfileImageManager::ClearInstance();
  FireBaseManager::ClearInstance();
  GameCenterConnection::ClearInstance();
  platform::SocialSdk::SetCurrent(nullptr);
  BackgroundPanel::ClearInstance();
  FacebookLeaderboardPannel::ClearInstance();
  GameBottomViewBanner::ClearInstance();
  GameHint::ClearInstance();
  GameMessage::ClearInstance();
  GameTipManager::ClearInstance();
  GameTopBannerView::ClearInstance();
  GameView::ClearInstance();
  GameWindow::ClearInstance();
  MainView::ClearInstance();
  MapPanel::ClearInstance();
  MessageWindow::ClearInstance();
  PauseWindow::ClearInstance();
  MyUIRoot::ClearInstance();
  StageCompletePanel::ClearInstance();
  StageDescPanel::ClearInstance();
  StagePassPanel::ClearInstance();
  UIManager::ClearInstance();
  AutoScrollLabel::ClearInstance();
  BoostPanel::ClearInstance();
  LocalLeaderBoardPanel::ClearInstance();
  RewardAdManager::ClearInstance();
  // Ads.
  MyTapjoyEventScript::ClearInstance();
  HouseAdList::ClearInstance();
  OfferWallService::SetCurrent(nullptr);
  SplashView::ClearInstance();
}
