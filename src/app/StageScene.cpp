/*
 * Lays out the scene for one stage: a backdrop, the board root with its anchor and panels, and a
 * services object that owns the parts of the game screen. The two screen builders then fill in
 * those parts, the second working under the object the first returned.
 */
#include "app/StageScene.h"

#include "app/StageSceneServices.h"
#include "board/GameEngine.h"
#include "pieces/BoardArt.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/ClipPanel.h"
#include "platform/widgets/Sprite.h"
#include "ui/game/GameBottomViewBannerBuilder.h"
#include "ui/game/GameScreenBuilder.h"

using platform::GameObject;

GameObject* StageScene::Build(platform::Scene& scene, int stage) {
  BoardArt::Register();

  GameObject* backdrop = scene.CreateObject("GameBackdrop");
  backdrop->SetDepth(-10);
  auto* sky = backdrop->AddComponent<platform::Sprite>();
  sky->spriteName = "GameBackground";
  sky->width = 640;
  sky->height = 960;

  GameObject* root = scene.CreateObject("GameEngine");
  root->SetLocalPosition({kEngineX, kEngineY, 0});
  GameObject* anchor = scene.CreateObject("Anchor", root);
  anchor->SetLocalPosition({kAnchorX, kAnchorY, 0});
  anchor->SetLocalScale({kAnchorScale, kAnchorScale, 1});
  // The board shows nine rows of 80 units; the margin leaves room for the
  // border strips outside the cells.
  for (const char* name : {"TilePanel", "BackgroundPanel", "GamePanel"}) {
    GameObject* panel = scene.CreateObject(name, anchor);
    auto* clip = panel->AddComponent<platform::ClipPanel>();
    // The first two numbers are the middle of a 640 by 720 board, the last two its size with a
    // margin on both sides: 664 by 744.
    clip->clipRange = {320, 360, 640 + 2 * kClipMargin, 720 + 2 * kClipMargin};
  }
  scene.CreateObject("PowerPanel", anchor);
  // Added after the anchor and panels, so they exist whenever the engine first runs.
  root->AddComponent<GameEngine>();

  GameObject* services = scene.CreateObject("StageServices");
  auto* parts = services->AddComponent<StageSceneServices>(stage);
  GameObject* screen = GameScreenBuilder::Build(scene, *parts->view(), *parts->topBanner());
  GameBottomViewBannerBuilder::Build(screen, *parts->bottomBanner());
  return root;
}

// Null when the scene has no such object or the object lacks the component.
GameEngine* StageScene::Engine(platform::Scene& scene) {
  GameObject* root = scene.Find("GameEngine");
  return root != nullptr ? root->GetComponent<GameEngine>() : nullptr;
}
