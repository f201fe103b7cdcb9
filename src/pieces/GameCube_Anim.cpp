/*
 * Dips a piece for a landing bounce, runs a hint dot round a rectangle, and marks a piece as
 * selected with a line towards its neighbour. SniffFallJump saves the transform and starts the
 * bounce, each CheckSniff call advances it by one frame's step, and StopSniff puts the saved
 * transform back. The hint dot is driven by tween callbacks instead, each finished leg starting
 * the next. A piece must be selected before SetSelectedType draws its line.
 */
#include <string>

#include "board/GameEngine.h"
#include "pieces/GameCube.h"
#include "pieces/PowerTemplates.h"
#include "pieces/MoveArt.h"
#include "platform/motion/Easing.h"
#include "platform/motion/Tween.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/Sprite.h"
#include "player/UserManager.h"

using platform::GameObject;
using platform::Vec3;

// The landing bounce and the hint dot that runs around a piece and its
// partner.

namespace {

// Each row holds four x,y corners relative to the piece, and the row is direction - 1. The left
// row spans x -120 to 40 and y -40 to 40, which takes in the piece and the cell to its left.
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
  // Set only once there is a transform to save, so StopSniff never restores fields that were not
  // filled.
  _backupedPos = true;
  _sniffOriPosition = object->localPosition();
  _sniffOriRotate = object->localEulerAngles();
  _sniffOriScale = object->localScale();
}

void GameCube::SniffFallJump() {
  // Restores the resting place first; otherwise a piece caught in mid-bounce would save its
  // lowered position as the resting one.
  if (_sniff > 0) StopSniff();
  BackupSniffPos();
  sniffFallJumpDirection = true;
  sniffFallJumpWScaleAmt = 1.0f;
  sniffFallJumpScaleTimes = 1;
  _sniff = SNIFF_TYPE_FALL_JUMP;
}

void GameCube::StopSniff() {
  GameObject* object = gameObject();
  // _backupedPos stays true after the first save, so the _sniff test is what keeps an old position
  // from being put back on a piece that has moved since.
  if (_sniff > 0 && _backupedPos && object != nullptr) {
    object->SetLocalPosition(_sniffOriPosition);
    object->SetLocalScale(_sniffOriScale);
    object->SetLocalEulerAngles(_sniffOriRotate);
    object->SetLocalScale({1, 1, 1});
  }
  _sniff = SNIFF_TYPE_NONE;
}

void GameCube::CheckSniff() {
  // The bounce is held, not ended, in these states: the position is written outright from the
  // saved one and would fight a fall or a move.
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
    // Returns after the restore, as an amount just below 1 would otherwise lift the piece above
    // its resting place.
    if (sniffFallJumpWScaleAmt <= 1.0f) {
      sniffFallJumpDirection = true;
      sniffFallJumpScaleTimes = 2;
      StopSniff();
      return;
    }
  }
  // The amount moves the piece and does not scale it: 1.08 with a tile height of 80 gives 80 *
  // -0.08, a dip of 6.4 units.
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
  // Starts on the fourth corner, so the first leg leads to corner 0; for left that is from (-120,
  // -40) to (-120, 40).
  dot->SetLocalPosition({static_cast<float>(hintPos[6]), static_cast<float>(hintPos[7]), -10});
  hintDot = dot;
  HintDotMoveComplete();
  return dot;
}

void GameCube::HintDotMoveComplete() {
  GameObject* dot = hintDot.get();
  if (dot == nullptr) return;
  // Eight legs of 0.4 seconds make two laps, 3.2 seconds in all, and end on the corner where the
  // dot began.
  if (hintIndex >= 8) {
    platform::Destroy(dot);
    hintDot = nullptr;
    return;
  }
  // Index 5 gives corner 1, read from hintPos[2] and hintPos[3].
  const int corner = hintIndex % 4;
  ++hintIndex;
  const Vec3 to{static_cast<float>(hintPos[corner * 2]),
                static_cast<float>(hintPos[corner * 2 + 1]), -10};
  // The piece may be gone when the leg ends, so the callback goes through a reference that it
  // checks.
  platform::Ref<GameCube> self(this);
  platform::Tween::MoveTo(dot, to, kHintLegSeconds)
      .SetEase(platform::Ease::Linear)
      .OnComplete([self] {
        if (GameCube* c = self.get()) c->HintDotMoveComplete();
      });
}

// ---- selection in the line-connect drag ----

namespace {

// Turn of the selection line by direction code, in degrees.
float LineAngle(int t) {
  // Codes 1 to 4 are the straight turns and 5 to 8 the diagonals. Code 0 and codes out of range
  // give no turn.
  static constexpr float kAngles[9] = {0, 180, 0, 90, 270, 135, 225, 45, 315};
  return (t >= 0 && t <= 8) ? kAngles[t] : 0;
}

}  // namespace

void GameCube::Selected(bool value) {
  _selected = value;
  SetCubeType(_type, value);
  UserManager* user = UserManager::GetInstance();
  GameEngine* engine = GameEngine::GetInstance();
  const bool grants = value && user != nullptr && user->Stage() >= 3;
  if (grants) {
    const int n = engine != nullptr ? engine->SelectedJewels() : 0;
    static constexpr int kCounts[] = {6, 12, 17, 21, 24, 27, 30};
    bool listed = false;
    // The count must match exactly: 12 grants a marker, 13 does not.
    for (int c : kCounts) listed = listed || c == n;
    if (listed && !_cubePowerObj && gameObject() != nullptr) {
      GameObject* marker =
          linePowerTemplate
              ? gameObject()->scene().Instantiate(linePowerTemplate.get(), gameObject())
              : gameObject()->scene().Instantiate(PowerTemplates::PowerLight(gameObject()->scene()),
                                                  gameObject());
      marker->SetActive(true);
      marker->SetLocalPosition({0, 0, 0});
      marker->SetLocalScale({1.2f, 1.2f, 1.2f});
      _cubePowerObj = marker;
      Trace("power marker at " + std::to_string(n) + " selected jewels");
    }
    // Leaves before the removal below, so a marker granted earlier survives a count that is not
    // listed.
    return;
  }
  if (GameObject* marker = _cubePowerObj.get()) platform::Destroy(marker);
  _cubePowerObj = nullptr;
}

void GameCube::CreateCubeLine() {
  if (_cubeLine || gameObject() == nullptr) return;
  GameObject* line = nullptr;
  if (cubeLineTemplate) {
    line = gameObject()->scene().Instantiate(cubeLineTemplate.get(), gameObject());
  } else {
    MoveArt::Register();
    line = gameObject()->scene().CreateObject("CubeLine", gameObject());
    auto* sprite = line->AddComponent<platform::Sprite>();
    sprite->spriteName = "CubeLine1";
    // Sizes are in tiles, since SetSelectedType scales by the tile width: at 80 a straight line is
    // 160 long and 24 thick.
    sprite->width = 2.0f;  // from this piece's centre to the next one's
    sprite->height = 0.3f;
    sprite->SetDepth(kSelectedDepth - 1);
  }
  line->SetName("CubeLine");
  line->SetLocalPosition({0, 0, 0});
  _cubeLine = line->GetComponent<platform::Sprite>();
  cubeLineOrigRotation = line->localEulerAngles();
  // Nearly invisible until SetSelectedType gives the line its turn and full alpha.
  if (platform::Sprite* sprite = _cubeLine.get()) sprite->color.a = 0.01f;
}

void GameCube::DestroyCubeLine() {
  if (platform::Sprite* line = _cubeLine.get())
    if (GameObject* o = line->gameObject()) platform::Destroy(o);
  _cubeLine = nullptr;
}

void GameCube::SetSelectedType(int t) {
  _selectedType = t;
  // The code is stored even for an unselected piece, but no line is made or removed for it.
  if (!_selected) return;
  if (t < SELECTED_LEFT || t > SELECTED_RIGHTDOWN) {
    DestroyCubeLine();
    return;
  }
  CreateCubeLine();
  platform::Sprite* line = _cubeLine.get();
  GameEngine* engine = GameEngine::GetInstance();
  if (line == nullptr || line->gameObject() == nullptr) return;
  GameObject* o = line->gameObject();
  line->color.a = 1.0f;
  Vec3 e = o->localEulerAngles();
  e.z += LineAngle(t);  // adds to the present turn
  o->SetLocalEulerAngles(e);
  const float w = engine != nullptr ? engine->tileWidth : 80.0f;
  // Only the length grows by half for a diagonal, 120 against 80; the thickness keeps the tile
  // width.
  o->SetLocalScale({t <= SELECTED_DOWN ? w : 1.5f * w, w, 1});
}
