/*
 * Runs as a chain of tweens: the move and the stretch start together, the end of the move starts
 * the shrink, and the end of the shrink converts the piece and destroys the beam. The target
 * position must be set before Start, the piece and power before the chain ends.
 */
#include "pieces/SuperPowerScript.h"

#include "pieces/GameCube.h"
#include "platform/motion/Tween.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

using platform::Ease;
using platform::Tween;

void SuperPowerScript::Start() {
  platform::GameObject* object = gameObject();
  Tween::MoveTo(object, targetPos, TWEEN_TIME)
      .SetEase(Ease::Linear)
      .OnComplete([this] { MoveTweenCompleteHandle(); }, this);
  Tween::ScaleTo(object, {100, 25, 1}, TWEEN_TIME).SetEase(Ease::Linear);
}

void SuperPowerScript::MoveTweenCompleteHandle() {
  Tween::ScaleTo(gameObject(), {8, 2, 1}, 0.15f)
      .SetEase(Ease::Linear)
      .OnComplete([this] { ScaleTweenCompleteHandle(); }, this);
}

void SuperPowerScript::ScaleTweenCompleteHandle() {
  if (platform::GameObject* target = cubeObj.get()) {
    if (powerFalg >= GameCube::POWER_BOMB && powerFalg <= GameCube::POWER_DESTROY_COLUM)
      if (auto* cube = target->GetComponent<GameCube>()) cube->ChangeToPowerCube(powerFalg);
  }
  platform::Destroy(gameObject());
}
