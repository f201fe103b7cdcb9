/*
 * Flies an object to a target fruit and pays one credit on arrival. FlyToFruit sets the target;
 * each update then turns two of the lights, heads for the fruit's present position and raises the
 * speed. The object destroys itself on arrival, or without paying when the target is gone.
 */
#include "pieces/FruitTrappedBulletScript.h"

#include "pieces/GameCube.h"
#include "platform/draw/Math.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/widgets/Sprite.h"

using platform::GameObject;
using platform::Vec3;

namespace {

// Also sets the depth of the sprite it finds; a missing child or sprite gives null, which Turn
// skips.
platform::Sprite* Light(GameObject* bullet, const char* name) {
  GameObject* child = bullet->FindChild(name);
  platform::Sprite* sprite = child != nullptr ? child->GetComponent<platform::Sprite>() : nullptr;
  if (sprite != nullptr) sprite->SetDepth(60);
  return sprite;
}

void Turn(const platform::Ref<platform::Sprite>& light, float degrees) {
  platform::Sprite* sprite = light.get();
  if (sprite == nullptr || sprite->gameObject() == nullptr) return;
  GameObject* o = sprite->gameObject();
  Vec3 e = o->localEulerAngles();
  e.z += degrees;
  o->SetLocalEulerAngles(e);
}

}  // namespace

void FruitTrappedBulletScript::Start() {
  GameObject* self = gameObject();
  spriteLight1 = Light(self, "powerLight1");
  spriteLight2 = Light(self, "powerLight2");
  spriteLight3 = Light(self, "powerLight3");
}

void FruitTrappedBulletScript::Update() {
  const float dt = platform::Time::DeltaTime();
  Turn(spriteLight1, LIGHT_1_SPEED * dt);
  Turn(spriteLight2, LIGHT_2_SPEED * dt);

  GameObject* self = gameObject();
  GameObject* fruit = targetCubeObj.get();
  if (fruit == nullptr) {
    platform::Destroy(self);
    return;
  }

  const Vec3 d = fruit->localPosition() - self->localPosition();
  const float reach = speed * dt;
  const float distance = d.Length();
  // Arrival is tested before the move, so the bullet cannot overshoot. It also catches a distance
  // of zero, which keeps the division below from dividing by zero.
  if (distance <= reach) {
    self->SetLocalPosition(fruit->localPosition());
    if (GameCube* cube = fruit->GetComponent<GameCube>(); cube != nullptr && cube->_trapped)
      AddCredit(*cube);
    targetCubeObj.reset();  // one credit per bullet, even if it lingers a frame
    platform::Destroy(self);
  } else {
    self->SetLocalPosition(self->localPosition() + d * (reach / distance));
  }
  // Both additions are per update, not per second: the speed runs 0, 1, 2.3, 3.9 as the step grows
  // 1, 1.3, 1.6.
  speed += SPPED_STEP_PER_FRAME;
  SPPED_STEP_PER_FRAME += SPPED_STEP_PER_FRAME_ACC;
}

void FruitTrappedBulletScript::AddCredit(GameCube& fruit) {
  // Through the setter: a full credit frees the fruit.
  fruit.TrappedCredit(fruit.TrappedCredit() + 1);
}
