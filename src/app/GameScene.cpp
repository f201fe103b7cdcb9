#include "app/GameScene.h"

#include <memory>
#include <utility>

#include "app/StageScene.h"
#include "app/StartScene.h"
#include "board/GameEngine.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "progress/DataManager.h"
#include "progress/LifeManager.h"
#include "progress/MusicManager.h"
#include "progress/SkillManager.h"
#include "progress/UserRewardManager.h"
#include "ui/GameView.h"
#include "ui/MessageWindow.h"
#include "ui/ScreenBuilder.h"

using platform::GameObject;

namespace {

// The game screen as far as the views need it: entering the game view
// starts the player's stage on the board.
class ScreenGameView : public GameView {
 public:
  void GameStartFromStage(int s) override {
    stage = s;
    if (GameEngine* engine = GameEngine::GetInstance()) engine->GameStart();
  }
};

class GameViewHost : public platform::Behaviour {
 public:
  GameViewHost() : view_(std::make_shared<ScreenGameView>()) {}
  void Start() override { view_->Start(); }
  void OnDestroy() override {
    if (GameView::GetInstance() == view_.get()) GameView::ClearInstance();
  }

 private:
  std::shared_ptr<ScreenGameView> view_;
};

class QuitHook : public platform::Behaviour {
 public:
  explicit QuitHook(std::function<void()> quit) : quit_(std::move(quit)) {}
  void Start() override {
    if (MessageWindow* mw = MessageWindow::GetInstance()) mw->onQuitApplication = quit_;
  }

 private:
  std::function<void()> quit_;
};

}  // namespace

GameObject* GameScene::Build(platform::Scene& scene, std::function<void()> onQuit) {
  StartScene::RegisterArt();  // the title's gems

  GameObject* managers = scene.CreateObject("Managers");
  managers->AddComponent<MusicManager>();
  managers->AddComponent<LifeManager>();
  managers->AddComponent<DataManager>();
  managers->AddComponent<SkillManager>();
  managers->AddComponent<UserRewardManager>();

  // The board first: the screen fit places it when the interface starts.
  StageScene::Build(scene, 0);
  GameObject* root = ScreenBuilder::Build(scene);
  if (GameObject* backdrop = scene.Find("GameBackdrop")) {
    if (GameObject* view = root->FindDescendant("GameView")) backdrop->SetParent(view);
  }
  GameObject* glue = scene.CreateObject("GameScene");
  glue->AddComponent<GameViewHost>();
  glue->AddComponent<QuitHook>(std::move(onQuit));
  return root;
}
