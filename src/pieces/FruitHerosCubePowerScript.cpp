/*
 * Changes how a power light looks at the start and what it does on landing; the rise, the choice
 * of fruit and the drop come from CubePowerScript. Instead of vanishing, the object becomes a
 * child of the fruit, is turned to a direction and is stored in the piece.
 */
#include "pieces/FruitHerosCubePowerScript.h"

#include "board/GameEngine.h"
#include "pieces/GameCube.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/Random.h"
#include "platform/widgets/Sprite.h"
#include "player/UserManager.h"

using platform::GameObject;

void FruitHerosCubePowerScript::StartDepths() {
  for (auto* s : {&spriteLight1, &spriteLight2, &spriteLight3, &spriteLight4})
    if (platform::Sprite* sprite = s->get()) sprite->SetDepth(60);
  // Start() reads the flags through this method, so they have to be set before it runs.
  if (platform::Sprite* s = spriteLight4.get()) s->SetAlpha(rowFlag || columFlag ? 1.0f : 0.0f);
}

void FruitHerosCubePowerScript::FlyDownTweenCompleteHandle() {
  GameObject* object = gameObject();
  GameObject* target = targetCubeObj.get();
  auto* cube = target != nullptr ? target->GetComponent<GameCube>() : nullptr;
  if (cube == nullptr) {
    object->SetActive(false);
    platform::Destroy(object);
    return;
  }
  object->SetParent(target);
  // The position is now relative to the fruit, so zero puts the light right on it.
  object->SetLocalPosition({0, 0, 0});
  for (auto* s : {&spriteLight1, &spriteLight2, &spriteLight3})
    if (platform::Sprite* sprite = s->get()) sprite->SetDepth(0);
  if (platform::Sprite* s = spriteLight4.get()) {
    s->SetAlpha(1.0f);
    s->SetDepth(62);
  }
  // Odd draws give UD and even ones LR; 1 to 20 holds ten of each.
  const int r = platform::Random::Current().RangeInclusive(1, 20);
  int direction =
      r % 2 == 1 ? GameCube::CUBE_POWER_DIRECTION_UD : GameCube::CUBE_POWER_DIRECTION_LR;
  GameEngine* engine = GameEngine::GetInstance();
  UserManager* user = UserManager::GetInstance();
  if (user != nullptr && user->Stage() == 3 && engine != nullptr && engine->stage3PowerFlag)
    direction = GameCube::CUBE_POWER_DIRECTION_UD;
  if (direction == GameCube::CUBE_POWER_DIRECTION_UD) {
    if (GameObject* o = spriteLight4 ? spriteLight4->gameObject() : nullptr) {
      platform::Vec3 e = o->localEulerAngles();
      // The marker's unturned position stands for LR, so UD needs a quarter turn.
      e.z += 90.0f;
      o->SetLocalEulerAngles(e);
    }
  }
  cube->_cubePowerObjEx = object;
  cube->_cubePowerDirection = direction;
  // Type and selection are passed back unchanged; the call follows the two assignments so that the
  // piece already holds its marker and direction.
  cube->SetCubeType(cube->_type, cube->Selected());
  if (engine != nullptr) engine->NotifyCubePowerFlyStopped();
}
