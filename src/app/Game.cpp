#include "app/Game.h"

#include "board/GameEngine.h"
#include "pieces/ComboManager.h"
#include "pieces/GameClock.h"
#include "progress/DataManager.h"
#include "progress/HaloManager.h"
#include "progress/HeroManager.h"
#include "progress/LangManager.h"
#include "progress/LifeManager.h"
#include "progress/MusicManager.h"
#include "progress/RecordManager.h"
#include "progress/SettingManager.h"
#include "progress/SkillManager.h"
#include "progress/StageManager.h"
#include "progress/TrainingManager.h"
#include "progress/UserManager.h"
#include "progress/UserRewardManager.h"
#include "services/AdBannerManager.h"
#include "services/AppsFlyerManager.h"
#include "services/DataServerManager.h"
#include "services/FacebookPlayer.h"
#include "services/HouseAdManager.h"
#include "ui/BackgroundPanel.h"
#include "ui/FacebookLeaderboardPannel.h"
#include "ui/GameBottomViewBanner.h"
#include "ui/GameHint.h"
#include "ui/GameMessage.h"
#include "ui/GameTipManager.h"
#include "ui/GameTopBannerView.h"
#include "ui/GameView.h"
#include "ui/GameWindow.h"
#include "ui/MainView.h"
#include "ui/MapPanel.h"
#include "ui/MessageWindow.h"
#include "ui/MyUIRoot.h"
#include "ui/PauseWindow.h"
#include "ui/StageCompletePanel.h"
#include "ui/StageDescPanel.h"
#include "ui/StagePassPanel.h"
#include "ui/UIManager.h"

Game::Game(const platform::Engine::Options& options) {
  ClearAllInstances();
  engine_ = std::make_unique<platform::Engine>(options);
}

Game::~Game() {
  // The scene's behaviours clear their own instances as they are destroyed;
  // the plain singletons go after them.
  engine_.reset();
  ClearAllInstances();
}

void Game::ClearAllInstances() {
  // Plain singletons, made on first use.
  StageManager::ResetInstance();
  UserManager::ResetInstance();
  RecordManager::ResetInstance();
  SettingManager::ResetInstance();
  LangManager::ResetInstance();
  HeroManager::ResetInstance();
  HaloManager::ResetInstance();
  ComboManager::ResetInstance();
  AppsFlyerManager::ResetInstance();

  // Scene-object managers, registered when their objects start.
  GameEngine::ClearInstance();
  GameClock::ClearInstance();
  DataManager::ClearInstance();
  LifeManager::ClearInstance();
  MusicManager::ClearInstance();
  SkillManager::ClearInstance();
  TrainingManager::ClearInstance();
  UserRewardManager::ClearInstance();
  DataServerManager::SetInstance(nullptr);
  AdBannerManager::ClearInstance();
  FacebookPlayer::ClearInstance();
  HouseAdManager::ClearInstance();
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
}
