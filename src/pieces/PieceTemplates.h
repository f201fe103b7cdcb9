#pragma once

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

// The templates of the pieces' bullets, made once per scene under an
// inactive holder (so they neither update nor draw) and copied by the
// pieces that launch them; later calls return the same template. A copy is
// named "<name>(Clone)".
class PieceTemplates {
 public:
  // The inactive root that holds the templates.
  static constexpr const char* HOLDER_NAME = "PieceTemplates";

  // "eggBullet": an EggBulletScript with its picture.
  static platform::GameObject* EggBullet(platform::Scene& scene);
  // "GatherBulet": a GatherBullet whose child "s" shows the picture.
  static platform::GameObject* GatherBulet(platform::Scene& scene);
  // "cubeTrappedBullet": a FruitTrappedBulletScript with its three lights.
  static platform::GameObject* TrappedBullet(platform::Scene& scene);
  // "whiteJewelBullet": a WhiteJewelsFlyingScript with its picture, one
  // unit square (the script scales it to its size).
  static platform::GameObject* WhiteJewels(platform::Scene& scene);
};
