#include "pieces/WhiteJewelsFlyingScript.h"

#include <algorithm>

#include "board/GameEngine.h"
#include "pieces/GameCube.h"
#include "platform/motion/Easing.h"
#include "platform/motion/Tween.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/widgets/Sprite.h"

using platform::GameObject;

void WhiteJewelsFlyingScript::SetTarget(int xCo, int yCo, GameCube* cubeScript) {
  targetCube = cubeScript;
  _xCo = xCo;
  _yCo = yCo;
  _inFlight = true;
}

void WhiteJewelsFlyingScript::Start() {
  GameObject* self = gameObject();
  _sprite = self->GetComponent<platform::Sprite>();
  self->SetLocalScale({60, 60, 1});
  platform::Vec3 to = self->localPosition();
  if (const GameCube* target = targetCube.get(); target != nullptr && target->gameObject())
    to = target->gameObject()->localPosition();
  else if (const GameEngine* engine = GameEngine::GetInstance())
    to = engine->GetCubePosition(_xCo, _yCo);
  platform::Tween::MoveTo(self, to, FLY_TIME)
      .SetEase(platform::Ease::Linear)
      .OnComplete([this] { FLyTweenCompleteHandle(); }, this);
}

void WhiteJewelsFlyingScript::Update() {
  GameObject* self = gameObject();
  platform::Vec3 e = self->localEulerAngles();
  e.z += TURN_SPEED * platform::Time::DeltaTime();
  self->SetLocalEulerAngles(e);
}

void WhiteJewelsFlyingScript::FLyTweenCompleteHandle() {
  if (!_inFlight) return;
  _inFlight = false;
  GameEngine* engine = GameEngine::GetInstance();
  GameCube* target = targetCube.get();
  // A piece whose death the board has taken in this frame is gone too, though
  // its object lasts to the frame's end: turning it would write its kind over
  // the claim of the piece now falling into its cell.
  if (target == nullptr || target->_destroying || target->gameObject() == nullptr ||
      !target->gameObject()->IsAlive()) {
    // The aimed piece is gone: the one that has come into its cell instead.
    target = engine != nullptr ? engine->GetCubeWithTarget(_xCo, _yCo) : nullptr;
    targetCube = target;
  }
  if (target != nullptr) target->ChangeToWhiteJewel();
  platform::Destroy(gameObject());
  if (engine != nullptr) engine->WhiteJewelsFlyFinish();
}

void WhiteJewelsFlyingScript::OnDestroy() {
  // Destroyed before it landed (with its stage): it is no longer counted,
  // and a board going away looks for no lines.
  if (!_inFlight) return;
  _inFlight = false;
  if (GameEngine* engine = GameEngine::GetInstance())
    engine->_whiteJewelsFlying = std::max(0, engine->_whiteJewelsFlying - 1);
}
