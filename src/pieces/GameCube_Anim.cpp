#include "board/GameEngine.h"
#include "pieces/GameCube.h"
#include "pieces/MoveArt.h"
#include "platform/Easing.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/Tween.h"

using platform::GameObject;
using platform::Vec3;

// The landing bounce and the hint dot that runs around a piece and its
// partner.

namespace {

constexpr int kHintPaths[4][8] = {
    {-120, 40, 40, 40, 40, -40, -120, -40},  // left
    {-40, 40, 120, 40, 120, -40, -40, -40},  // right
    {-40, 120, 40, 120, 40, -40, -40, -40},  // up
    {-40, 40, 40, 40, 40, -120, -40, -120},  // down
};
constexpr float kHintLegSeconds = 0.4f;

}  // namespace

void GameCube::BackupSniffPos() {
  GameObject* object = gameObject();
  if (object == nullptr) return;
  _backupedPos = true;
  _sniffOriPosition = object->localPosition();
  _sniffOriRotate = object->localEulerAngles();
  _sniffOriScale = object->localScale();
}

void GameCube::SniffFallJump() {
  if (_sniff > 0) StopSniff();
  BackupSniffPos();
  sniffFallJumpDirection = true;
  sniffFallJumpWScaleAmt = 1.0f;
  sniffFallJumpScaleTimes = 1;
  _sniff = SNIFF_TYPE_FALL_JUMP;
}

void GameCube::StopSniff() {
  GameObject* object = gameObject();
  if (_sniff > 0 && _backupedPos && object != nullptr) {
    object->SetLocalPosition(_sniffOriPosition);
    object->SetLocalScale(_sniffOriScale);
    object->SetLocalEulerAngles(_sniffOriRotate);
    object->SetLocalScale({1, 1, 1});
  }
  _sniff = SNIFF_TYPE_NONE;
}

void GameCube::CheckSniff() {
  if (_sniff == SNIFF_TYPE_NONE || _pendingFall || _pendingDestroy || _moving) return;
  GameObject* object = gameObject();
  GameEngine* engine = GameEngine::GetInstance();
  if (object == nullptr || engine == nullptr) return;
  const float dt = platform::Scene::kFrameSeconds;
  if (sniffFallJumpDirection) {
    sniffFallJumpWScaleAmt += sniffFallJumpScaleStep * dt;
    if (sniffFallJumpWScaleAmt >= 1.08f) sniffFallJumpDirection = false;
  } else {
    sniffFallJumpWScaleAmt -= sniffFallJumpScaleStep * dt;
    if (sniffFallJumpWScaleAmt <= 1.0f) {
      sniffFallJumpDirection = true;
      sniffFallJumpScaleTimes = 2;
      StopSniff();
      return;
    }
  }
  object->SetLocalPosition({_sniffOriPosition.x,
                            _sniffOriPosition.y + engine->tileHeight * (1 - sniffFallJumpWScaleAmt),
                            _sniffOriPosition.z});
}

GameObject* GameCube::HintWithDirection(int direction) {
  GameObject* object = gameObject();
  if (GameObject* old = hintDot.get()) platform::Destroy(old);
  hintDot = nullptr;
  if (direction >= 1 && direction <= 4)
    for (int i = 0; i < 8; ++i) hintPos[i] = kHintPaths[direction - 1][i];
  hintIndex = 0;
  if (object == nullptr) return nullptr;
  GameObject* dot = nullptr;
  if (hintDotTemplate) {
    dot = object->scene().Instantiate(hintDotTemplate.get(), object);
  } else {
    MoveArt::Register();
    dot = object->scene().CreateObject("HintDot", object);
    auto* sprite = dot->AddComponent<platform::Sprite>();
    sprite->spriteName = "HintDot";
    sprite->width = 56;
    sprite->height = 56;
    sprite->SetDepth(kSelectedDepth + 6);
  }
  dot->SetLocalScale({1, 1, 1});
  dot->SetLocalPosition({static_cast<float>(hintPos[6]), static_cast<float>(hintPos[7]), -10});
  hintDot = dot;
  HintDotMoveComplete();
  return dot;
}

void GameCube::HintDotMoveComplete() {
  GameObject* dot = hintDot.get();
  if (dot == nullptr) return;
  if (hintIndex >= 8) {
    platform::Destroy(dot);
    hintDot = nullptr;
    return;
  }
  const int corner = hintIndex % 4;
  ++hintIndex;
  const Vec3 to{static_cast<float>(hintPos[corner * 2]),
                static_cast<float>(hintPos[corner * 2 + 1]), -10};
  platform::Ref<GameCube> self(this);
  platform::Tween::MoveTo(dot, to, kHintLegSeconds)
      .SetEase(platform::Ease::Linear)
      .OnComplete([self] {
        if (GameCube* c = self.get()) c->HintDotMoveComplete();
      });
}
