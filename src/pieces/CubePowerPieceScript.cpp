/*
 * Moves a bolt by frame time and turns the distance covered in each frame into a range of board
 * cells to destroy. Update() moves the object first, asks for its removal once it is far outside,
 * and then strikes through StrikeCells(). The engine supplies the tile and board sizes; without it
 * the bolt still moves but neither strikes nor removes itself.
 */
#include "pieces/CubePowerPieceScript.h"

#include <cmath>

#include "board/GameEngine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/widgets/Sprite.h"

using platform::GameObject;
using platform::Vec3;

namespace {

platform::Sprite* ChildSprite(GameObject* object, const char* name) {
  GameObject* child = object->FindChild(name);
  return child != nullptr ? child->GetComponent<platform::Sprite>() : nullptr;
}

// With a tile of 80, position 170 gives 2, and -50 gives 0 because the cast drops the fraction.
int Cell(float pos, float tile) { return static_cast<int>(pos / tile); }  // toward zero

}  // namespace

void CubePowerPieceScript::Start() {
  GameObject* object = gameObject();
  _sprite = ChildSprite(object, "CubePowerPiece");
  _sprite1 = ChildSprite(object, "powerPiece1");
  if (platform::Sprite* body = _sprite.get()) body->SetDepth(61);
  if (platform::Sprite* head = _sprite1.get()) head->SetDepth(62);
  object->SetLocalScale({1, 1, 1});
}

// `fixed` is the coordinate that does not change during the flight. DestroyCubeByPower takes the
// row first, so the running index is its second argument along x and its first along y.
void CubePowerPieceScript::StrikeCells(float from, float to, float fixed, bool alongX) {
  GameEngine* engine = GameEngine::GetInstance();
  if (engine == nullptr) return;
  const float along = alongX ? engine->tileWidth : engine->tileHeight;
  const float across = alongX ? engine->tileHeight : engine->tileWidth;
  const int a = Cell(from, along);
  const int b = Cell(to, along);
  const int other = Cell(fixed, across);
  const int step = b >= a ? 1 : -1;
  // A long frame may carry the bolt over several cells: none is skipped.
  for (int c = a;; c += step) {
    if (alongX)
      engine->DestroyCubeByPower(other, c);
    else
      engine->DestroyCubeByPower(c, other);
    // The test comes after the strike, so both ends are included: from 100 to 260 with tiles of
    // 80, cells 1, 2 and 3 are struck. The end cell is struck again when the next frame starts in
    // it.
    if (c == b) break;
  }
}

void CubePowerPieceScript::Update() {
  GameObject* object = gameObject();
  const float dt = platform::Time::DeltaTime();
  const Vec3 before = object->localPosition();
  Vec3 p = before;
  switch (direction) {
    case DIRECT_UP:
      // y grows toward higher rows, so up is the negative direction.
      p.y -= SPEED * dt;
      break;
    case DIRECT_DOWN:
      p.y += SPEED * dt;
      break;
    case DIRECT_LFET:
      p.x -= SPEED * dt;
      break;
    case DIRECT_RIGHT:
      p.x += SPEED * dt;
      break;
    default:
      break;
  }
  object->SetLocalPosition(p);

  if (platform::Sprite* body = _sprite.get()) {
    if (GameObject* bodyObject = body->gameObject()) {
      Vec3 s = bodyObject->localScale();
      // The factor applies to the current width, so the growth compounds: a frame of 0.02 s adds
      // 1.2%.
      s.x *= 1.0f + SCALE_STEP * dt;
      bodyObject->SetLocalScale(s);
    }
  }

  ++frameIndex;
  if (frameIndex % FRAME_GAP == 0) {
    static constexpr const char* kHeads[] = {"powerPiece2", "powerPiece1", "powerPiece3",
                                             "powerPiece1"};
    // Frame 4 picks index 1, frame 8 index 2, frame 16 index 0. The divisor has to equal FRAME_GAP
    // for the heads to follow in order.
    if (platform::Sprite* head = _sprite1.get()) head->spriteName = kHeads[(frameIndex / 4) % 4];
  }

  GameEngine* engine = GameEngine::GetInstance();
  if (engine == nullptr) return;
  if (p.x < -MAGIC_NUM || p.x > MAGIC_NUM + engine->tileWidth * engine->colum ||
      p.y < engine->tileHeight * engine->_currentWindowStartRow - MAGIC_NUM ||
      p.y > MAGIC_NUM + engine->tileHeight * engine->row)
    platform::Destroy(object);

  // The strike also runs in the frame that asked for the bolt's removal.
  if (direction == DIRECT_LFET || direction == DIRECT_RIGHT)
    StrikeCells(before.x, p.x, p.y, true);
  else
    StrikeCells(before.y, p.y, p.x, false);
}
