#include "ui/UiFixture.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>

#include "app/Game.h"
#include "board/GameEngine.h"
#include "platform/Camera.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SettingsStore.h"
#include "platform/Sprite.h"
#include "progress/DataManager.h"
#include "progress/LangManager.h"
#include "progress/LifeManager.h"
#include "progress/MusicManager.h"
#include "progress/RecordManager.h"
#include "progress/SettingManager.h"
#include "progress/StageManager.h"
#include "progress/UserManager.h"
#include "services/DataServerManager.h"
#include "ui/BackgroundPanel.h"
#include "ui/FacebookLeaderboardPannel.h"
#include "ui/GameView.h"
#include "ui/MainView.h"
#include "ui/MapPanel.h"
#include "ui/MessageWindow.h"
#include "ui/MyUIRoot.h"
#include "ui/PopupWindowBodyScript.h"
#include "ui/StagePassPanel.h"
#include "ui/UIManager.h"

namespace {
std::atomic<int> g_counter{0};
}

void UiFixture::SetUp() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info->name();
  std::replace(name.begin(), name.end(), '/', '_');
  dir_ = std::filesystem::path(::testing::TempDir()) /
         ("brimvale_ui_" + std::to_string(::getpid()) + "_" + name + "_" +
          std::to_string(g_counter++));
  std::filesystem::remove_all(dir_);
  std::filesystem::create_directories(dir_);
  platform::Log::SetSink([this](const std::string& line) { log_.push_back(line); });
}

void UiFixture::TearDown() {
  engine_.reset();
  ResetSingletons();
  platform::Log::SetSink({});
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

void UiFixture::ResetSingletons() { Game::ClearAllInstances(); }

void UiFixture::Boot(int screenWidth, int screenHeight) {
  width_ = screenWidth;
  height_ = screenHeight;
  engine_.reset();
  ResetSingletons();
  platform::Engine::Options options;
  options.dataDir = dir_;
  options.clock = &clock_;
  options.screenWidth = screenWidth;
  options.screenHeight = screenHeight;
  engine_ = std::make_unique<platform::Engine>(options);
  templates_ = nullptr;
}

void UiFixture::Restart() {
  engine_->settings().Save();
  Boot(width_, height_);
}

void UiFixture::Step(int frames) {
  for (int i = 0; i < frames; ++i) engine_->Step();
}

bool UiFixture::Logged(const std::string& line) const {
  return std::find(log_.begin(), log_.end(), line) != log_.end();
}

platform::GameObject* UiFixture::MakeUiRoot() {
  platform::GameObject* root = scene().CreateObject("UI2DRoot");
  platform::GameObject* cam = scene().CreateObject("Camera", root);
  cam->AddComponent<platform::Camera>();
  root->AddComponent<MyUIRoot>();
  return root;
}

UIManager* UiFixture::MakeViewManager(platform::GameObject* uiRoot) {
  platform::GameObject* views = scene().CreateObject("Views", uiRoot);
  auto view = [&](const char* name) {
    platform::GameObject* v = scene().CreateObject(name, views);
    v->AddComponent<platform::Sprite>();
    return v;
  };
  platform::GameObject* host = scene().CreateObject("UIManager", uiRoot);
  auto* ui = host->AddComponent<UIManager>();
  ui->_splashView = view("SplashView");
  ui->_mainView = view("MainView");
  ui->_aboutView = view("AboutView");
  ui->_stageView = view("StageView");
  ui->_gameView = view("GameView");
  ui->_boostView = view("BoostView");
  ui->_chapterView = view("ChapterView");
  ui->_stagePassView = view("StagePassView");
  ui->_globalScoresView = view("GlobalScoresView");
  ui->_moreAppView = view("MoreAppView");
  ui->_gameOverView = view("GameOverView");
  platform::GameObject* mask = scene().CreateObject("CameraMask", uiRoot);
  auto* sprite = mask->AddComponent<platform::Sprite>();
  sprite->color = platform::Color(0, 0, 0, 1);
  ui->_cameraMask = mask;
  return ui;
}

platform::GameObject* UiFixture::MakePopupTemplate(const std::string& name, int items, bool popup) {
  if (templates_ == nullptr) {
    templates_ = scene().CreateObject("Templates");
    templates_->SetActive(false);
  }
  platform::GameObject* t = scene().CreateObject(name, templates_);
  if (popup) t->AddComponent<PopupWindowBodyScript>();
  scene().CreateObject("windowBlackCover", t)->AddComponent<platform::Sprite>();
  scene().CreateObject("windowBg", t)->AddComponent<platform::Sprite>();
  scene().CreateObject("windowTitleLabel", t)->AddComponent<platform::Label>();
  scene().CreateObject("windowCloseButton", t)->AddComponent<platform::Sprite>();
  for (int i = 1; i <= items; ++i) {
    platform::GameObject* item =
        scene().CreateObject(i == 1 ? "Delay-Message-Label" : "Delay" + std::to_string(i), t);
    item->SetLocalPosition({10.0f * i, 20.0f * i, 0.0f});
    item->SetLocalScale({30.0f, 30.0f, 1.0f});
    item->AddComponent<platform::Label>();
  }
  return t;
}
