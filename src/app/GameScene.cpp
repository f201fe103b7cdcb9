/*
 * Builds the whole game in one scene and returns the interface's root. The managers go in first,
 * then the board, then the interface, and last the service and ad parts, which are handed the
 * finished root. Afterwards the backdrop and game screen, found by name, move under the game view.
 * The quit callback travels separately, on a small behaviour that passes it on when it starts.
 */
#include "app/GameScene.h"

#include <memory>
#include <utility>

#include "app/AdsScene.h"
#include "app/ServicesScene.h"
#include "app/StageScene.h"
#include "app/StartScene.h"
#include "board/GameEngine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "player/DataManager.h"
#include "player/LifeManager.h"
#include "player/SkillManager.h"
#include "player/UserRewardManager.h"
#include "sound/MusicManager.h"
#include "ui/game/GameView.h"
#include "ui/views/ScreenBuilder.h"
#include "ui/windows/MessageWindow.h"

using platform::GameObject;

namespace {

// Looks MessageWindow up in Start, not while the scene is still being built. Without an instance
// at that moment the callback is not installed.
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
  ServicesScene::AddManagers(managers);
  AdsScene::AddManagers(managers);

  // The board first: the screen fit places it when the interface starts.
  StageScene::Build(scene, 0);
  GameObject* root = ScreenBuilder::Build(scene);
  ServicesScene::Build(scene, root);
  AdsScene::Build(scene, root);
  // The lookups go by object name. If either object is missing, the backdrop stays where it was
  // built.
  if (GameObject* backdrop = scene.Find("GameBackdrop")) {
    if (GameObject* view = root->FindDescendant("GameView")) backdrop->SetParent(view);
  }
  // The game screen's banner and panels show and hide with the game view.
  if (GameObject* screen = scene.Find("GameScreen")) {
    if (GameObject* view = root->FindDescendant("GameView")) screen->SetParent(view);
  }
  GameObject* glue = scene.CreateObject("GameScene");
  glue->AddComponent<QuitHook>(std::move(onQuit));
  return root;
}
