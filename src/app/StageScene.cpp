#include "app/StageScene.h"

#include "app/StageSceneServices.h"
#include "board/GameEngine.h"
#include "pieces/BoardArt.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"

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
  scene.CreateObject("TilePanel", anchor);
  scene.CreateObject("BackgroundPanel", anchor);
  scene.CreateObject("GamePanel", anchor);
  scene.CreateObject("PowerPanel", anchor);
  root->AddComponent<GameEngine>();

  GameObject* services = scene.CreateObject("StageServices");
  services->AddComponent<StageSceneServices>(stage);
  return root;
}

GameEngine* StageScene::Engine(platform::Scene& scene) {
  GameObject* root = scene.Find("GameEngine");
  return root != nullptr ? root->GetComponent<GameEngine>() : nullptr;
}
