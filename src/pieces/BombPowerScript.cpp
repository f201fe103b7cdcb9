/*
 * Grows its object from a fifth of unit scale to a size based on the board's tile, then destroys
 * it.
 */
#include "pieces/BombPowerScript.h"

#include "board/GameEngine.h"
#include "platform/motion/Tween.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

void BombPowerScript::Start() {
  platform::GameObject* object = gameObject();
  object->SetLocalScale({0.2f, 0.2f, 0.2f});
  const GameEngine* engine = GameEngine::GetInstance();
  const float tile = engine != nullptr ? engine->tileWidth : 80.0f;
  // An 80 tile and a matrix of 3 give 80 * 3 / 160 = 1.5.
  const float s = tile * static_cast<float>(targetMatrix) / 160.0f;
  platform::Tween::ScaleTo(object, {s, s, s}, TWEEN_TIME)
      .OnComplete([this] { ScaleTweenCompleteHandle(); }, this);
}

void BombPowerScript::ScaleTweenCompleteHandle() { platform::Destroy(gameObject()); }
