/*
 * Gives each test an engine over a temporary folder of its own, and helpers that build parts of
 * the game's UI by hand. SetUp makes only the folder and the log capture, so Boot has to be called
 * before engine() or scene() is used. Boot and TearDown destroy the engine first and clear the
 * singletons afterwards, so that objects going down with the scene can still reach them.
 */
#include "ui/UiFixture.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>

#include "app/Game.h"
#include "board/GameEngine.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/services/SettingsStore.h"
#include "platform/widgets/Camera.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "player/DataManager.h"
#include "player/LifeManager.h"
#include "player/RecordManager.h"
#include "player/SettingManager.h"
#include "player/UserManager.h"
#include "services/DataServerManager.h"
#include "sound/MusicManager.h"
#include "stages/StageManager.h"
#include "texts/LangManager.h"
#include "ui/game/GameView.h"
#include "ui/map/FacebookLeaderboardPannel.h"
#include "ui/map/MainView.h"
#include "ui/map/MapPanel.h"
#include "ui/views/BackgroundPanel.h"
#include "ui/views/MyUIRoot.h"
#include "ui/views/UIManager.h"
#include "ui/windows/MessageWindow.h"
#include "ui/windows/PopupWindowBodyScript.h"
#include "ui/windows/StagePassPanel.h"

namespace {
// Gives a test repeated within one process a new folder each time; the process id in the name
// keeps parallel runs apart.
std::atomic<int> g_counter{0};
}

void UiFixture::SetUp() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info->name();
  // Names of parameterised tests contain a slash, which would turn into a subfolder.
  std::replace(name.begin(), name.end(), '/', '_');
  dir_ = std::filesystem::path(::testing::TempDir()) /
         ("brimvale_ui_" + std::to_string(::getpid()) + "_" + name + "_" +
          std::to_string(g_counter++));
  std::filesystem::remove_all(dir_);
  std::filesystem::create_directories(dir_);
  // The sink holds a pointer to this fixture, which is why TearDown replaces it.
  platform::Log::SetSink([this](const std::string& line) { log_.push_back(line); });
}

void UiFixture::TearDown() {
  engine_.reset();
  ResetSingletons();
  platform::Log::SetSink({});
  // With an error code the removal does not throw, so a folder that cannot be deleted does not
  // fail the test.
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

void UiFixture::ResetSingletons() { Game::ClearAllInstances(); }

void UiFixture::Boot(int screenWidth, int screenHeight) {
  width_ = screenWidth;
  height_ = screenHeight;
  // A test may boot several times; the old engine goes before the new one is made, so two never
  // exist side by side.
  engine_.reset();
  ResetSingletons();
  platform::Engine::Options options;
  options.dataDir = dir_;
  // The clock belongs to the fixture and is not reset here, so its time goes on across a restart.
  options.clock = &clock_;
  options.screenWidth = screenWidth;
  options.screenHeight = screenHeight;
  engine_ = std::make_unique<platform::Engine>(options);
  // The holder belonged to the old scene; a kept pointer would dangle and MakePopupTemplate would
  // use it.
  templates_ = nullptr;
}

void UiFixture::Restart() {
  // Saved while the old engine still exists, so that the new one finds the settings in the same
  // folder.
  engine_->settings().Save();
  Boot(width_, height_);
}

void UiFixture::Step(int frames) {
  for (int i = 0; i < frames; ++i) engine_->Step();
}

// The whole line has to match. Boot does not empty the log, so lines from before a restart count
// too.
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
  // The fields are filled after the component is added, but no frame runs in between, so the first
  // Step finds every view in place.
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
  // One holder per engine, made on first use. It is inactive, so the templates under it are not
  // active in the scene either.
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
    // Each item gets a place of its own: the third is named Delay3 and sits at (30, 60).
    item->SetLocalPosition({10.0f * i, 20.0f * i, 0.0f});
    item->SetLocalScale({30.0f, 30.0f, 1.0f});
    item->AddComponent<platform::Label>();
  }
  return t;
}
