/*
 * Each method finds the scene's holder, looks there for its template by name and returns it if
 * found; otherwise it registers the art, builds the object under the holder and returns that. The
 * name lookup is the only cache, so a new scene gets new templates without any reset. Callers get
 * the shared template itself, and a change made to it shows in later copies.
 */
#include "pieces/PieceTemplates.h"

#include <string>

#include "board/GameEngine.h"
#include "pieces/BoardArt.h"
#include "pieces/BulletArt.h"
#include "pieces/EggBulletScript.h"
#include "pieces/FruitTrappedBulletScript.h"
#include "pieces/GatherBullet.h"
#include "pieces/WhiteJewelsFlyingScript.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/Sprite.h"

using platform::GameObject;
using platform::Scene;

namespace {

// Above the pieces (selected ones included) while they fly.
constexpr int kEggBulletDepth = 70;
constexpr int kGatherDepth = 50;
constexpr int kWhiteJewelDepth = 70;
// A credit starts slowly enough to be seen leaving its piece.
constexpr float kTrappedBulletSpeed = 400.0f;

// PowerTemplates looks for the same root name, so whichever class runs first makes the holder and
// both fill it. Template names must therefore differ across the two classes.
GameObject* Holder(Scene& scene) {
  // A walk over the roots only: the holder is one, and a search by name
  // would first walk every tree before it.
  for (int i = 0; i < scene.rootCount(); ++i) {
    GameObject* root = scene.GetRoot(i);
    if (root->IsAlive() && root->name() == PieceTemplates::HOLDER_NAME) return root;
  }
  GameObject* holder = scene.CreateObject(PieceTemplates::HOLDER_NAME);
  // Switched off while still empty, so whatever is built under it starts out beneath an inactive
  // parent.
  holder->SetActive(false);
  return holder;
}

// Without an engine a tile counts as 80 x 80. The size is read only when a template is built, so
// an existing template keeps its size if the engine's tiles change later.
void TileSize(float& w, float& h) {
  const GameEngine* engine = GameEngine::GetInstance();
  w = engine != nullptr ? engine->tileWidth : 80.0f;
  h = engine != nullptr ? engine->tileHeight : 80.0f;
}

platform::Sprite* AddPicture(GameObject* object, const std::string& name, float w, float h,
                             int depth) {
  auto* sprite = object->AddComponent<platform::Sprite>();
  sprite->spriteName = name;
  sprite->width = w;
  sprite->height = h;
  sprite->SetDepth(depth);
  return sprite;
}

void RegisterArt() {
  BoardArt::Register();
  BulletArt::Register();
}

}  // namespace

GameObject* PieceTemplates::EggBullet(Scene& scene) {
  GameObject* holder = Holder(scene);
  // This name must match the one given to CreateObject below; if they differed, every call would
  // build another template.
  if (GameObject* t = holder->FindChild("eggBullet")) return t;
  RegisterArt();
  GameObject* t = scene.CreateObject("eggBullet", holder);
  float w = 0, h = 0;
  TileSize(w, h);
  AddPicture(t, "cubeEgg1", w, h, kEggBulletDepth);
  t->AddComponent<EggBulletScript>();
  return t;
}

GameObject* PieceTemplates::GatherBulet(Scene& scene) {
  GameObject* holder = Holder(scene);
  if (GameObject* t = holder->FindChild("GatherBulet")) return t;
  RegisterArt();
  GameObject* t = scene.CreateObject("GatherBulet", holder);
  t->AddComponent<GatherBullet>();
  GameObject* s = scene.CreateObject("s", t);
  float w = 0, h = 0;
  TileSize(w, h);
  AddPicture(s, "", w, h, kGatherDepth);
  return t;
}

GameObject* PieceTemplates::TrappedBullet(Scene& scene) {
  GameObject* holder = Holder(scene);
  if (GameObject* t = holder->FindChild("cubeTrappedBullet")) return t;
  RegisterArt();
  GameObject* t = scene.CreateObject("cubeTrappedBullet", holder);
  // Set on the template, so that copies start out with this speed.
  t->AddComponent<FruitTrappedBulletScript>()->speed = kTrappedBulletSpeed;
  float w = 0, h = 0;
  TileSize(w, h);
  // Rays, a ring of sparks and the core; the bullet sets their depth.
  const float sizes[] = {0.9f, 0.7f, 0.4f};
  // Sizes shrink as k grows: for a tile 80 wide the lights are 72, 56 and 32 wide. Each also sits
  // 0.01 further along negative z, so no two share a plane.
  for (int k = 1; k <= 3; ++k) {
    const std::string name = "powerLight" + std::to_string(k);
    GameObject* light = scene.CreateObject(name, t);
    light->SetLocalPosition({0, 0, -0.01f * static_cast<float>(k)});
    AddPicture(light, name, w * sizes[k - 1], h * sizes[k - 1], 60);
  }
  return t;
}

GameObject* PieceTemplates::WhiteJewels(Scene& scene) {
  GameObject* holder = Holder(scene);
  if (GameObject* t = holder->FindChild("whiteJewelBullet")) return t;
  RegisterArt();
  GameObject* t = scene.CreateObject("whiteJewelBullet", holder);
  // The size is in units, not tiles, so this template does not depend on the engine.
  AddPicture(t, "WhiteJewelBullet", 1, 1, kWhiteJewelDepth);
  t->AddComponent<WhiteJewelsFlyingScript>();
  return t;
}
