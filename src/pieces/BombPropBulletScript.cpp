/*
 * Throws a bomb from the banner's button at a piece and settles its price when it lands. Launch
 * takes the price from NotifyPropUsed and hands it to the bullet, or straight to GoOff when no
 * bullet could be made. Follow keeps the target's cell up to date in flight, and GoOff blasts that
 * cell. The price ends in PayProp after a blast or CancelProp without one, with _done guarding
 * against settling twice.
 */
#include "pieces/BombPropBulletScript.h"

#include "board/GameEngine.h"
#include "pieces/GameCube.h"
#include "platform/motion/Tween.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "ui/game/GameBottomViewBanner.h"

using platform::GameObject;

void BombPropBulletScript::Launch(GameCube& piece) {
  GameBottomViewBanner* banner = GameBottomViewBanner::GetInstance();
  if (banner == nullptr) return;
  BombPropBulletScript* script = nullptr;
  if (banner->bombBulletTemplate && banner->parent && piece.gameObject() != nullptr) {
    GameObject* bullet =
        banner->parent->scene().Instantiate(banner->bombBulletTemplate.get(), banner->parent.get());
    bullet->SetActive(true);
    bullet->SetLocalScale({100, 100, 1});
    if (banner->prop3Script) {
      platform::Vec3 p = banner->prop3Script->WorldPosition();
      p.z -= 0.1f;
      bullet->SetWorldPosition(p);
    }
    script = bullet->GetComponent<BombPropBulletScript>();
    // A copy without this script would never land, so it is removed and the blast below happens at
    // once.
    if (script == nullptr) platform::Destroy(bullet);
  }
  const int price = banner->NotifyPropUsed(GameBottomViewBanner::PROP_BOMB);
  if (script == nullptr) {
    GoOff(piece._xCo, piece._yCo, price);
    return;
  }
  // Records the cell right away, so a piece lost before the next update still leaves a place to
  // blast.
  script->SetTargetCube(&piece);
  script->price = price;
}

void BombPropBulletScript::SetTargetCube(GameCube* t) {
  targetObj = t;
  Follow();
}

void BombPropBulletScript::Follow() {
  // Once the piece is gone the last cell stays as it was.
  if (GameCube* t = targetObj.get()) {
    _xCo = t->_xCo;
    _yCo = t->_yCo;
  }
}

void BombPropBulletScript::Start() {
  Follow();
  GameCube* target = targetObj.get();
  GameObject* goal = target != nullptr ? target->gameObject() : nullptr;
  if (goal == nullptr) {
    OnTweenComplete();
    return;
  }
  platform::Vec3 to = goal->WorldPosition();
  to.z -= 0.2f;
  platform::Tween::MoveToWorld(gameObject(), to, FLY_TIME)
      .OnComplete([this] { OnTweenComplete(); }, this);
}

// The piece may fall while the bomb flies: the blast follows its cell.
void BombPropBulletScript::Update() { Follow(); }

void BombPropBulletScript::OnTweenComplete() {
  if (_done) return;
  // Set before Destroy, because OnDestroy would otherwise cancel a price that GoOff is about to
  // settle.
  _done = true;
  Follow();
  if (GameObject* self = gameObject(); self != nullptr && self->IsAlive()) platform::Destroy(self);
  GoOff(_xCo, _yCo, price);
}

void BombPropBulletScript::GoOff(int xCo, int yCo, int price) {
  GameEngine* engine = GameEngine::GetInstance();
  GameBottomViewBanner* banner = GameBottomViewBanner::GetInstance();
  if (engine == nullptr || !engine->OnBoard(xCo, yCo)) {
    if (banner != nullptr) banner->CancelProp(price);
    return;
  }
  engine->Shake(5);
  engine->PropBombSquare(xCo, yCo);
  if (banner != nullptr) banner->PayProp(price);
}

void BombPropBulletScript::OnDestroy() {
  // Torn down with its stage before it landed: no blast, nothing paid.
  if (_done) return;
  _done = true;
  if (GameBottomViewBanner* banner = GameBottomViewBanner::GetInstance()) banner->CancelProp(price);
}
