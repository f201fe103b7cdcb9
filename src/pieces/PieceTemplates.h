#pragma once

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

// The templates of the pieces' bullets, made once per scene under an
// inactive holder and copied by the pieces that launch them.
class PieceTemplates {
 public:
  // "eggBullet": an EggBulletScript with its picture.
  static platform::GameObject* EggBullet(platform::Scene& scene);
  // "GatherBulet": a GatherBullet whose child "s" shows the picture.
  static platform::GameObject* GatherBulet(platform::Scene& scene);
  // "cubeTrappedBullet": a FruitTrappedBulletScript with its three lights.
  static platform::GameObject* TrappedBullet(platform::Scene& scene);
};
