/*
 * Swings a hammer onto a piece and settles its price when the swing ends. Launch makes the hammer
 * as the piece's child and gives it the price from NotifyPropUsed, or calls Strike directly when
 * no hammer could be made. Start runs the swing, and RotationComplete then either strikes and pays
 * or, if the piece is gone, cancels. OnDestroy cancels a swing cut short, and _done keeps the
 * price from being settled twice.
 */
#include "pieces/ChuiPropBulletScript.h"

#include "board/GameEngine.h"
#include "pieces/GameCube.h"
#include "platform/motion/Tween.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "sound/MusicManager.h"
#include "ui/game/GameBottomViewBanner.h"

void ChuiPropBulletScript::Launch(GameCube& piece) {
  GameBottomViewBanner* banner = GameBottomViewBanner::GetInstance();
  if (banner == nullptr) return;
  platform::GameObject* object = piece.gameObject();
  ChuiPropBulletScript* script = nullptr;
  if (banner->chuiBulletTemplate && object != nullptr) {
    platform::GameObject* bullet =
        object->scene().Instantiate(banner->chuiBulletTemplate.get(), object);
    bullet->SetActive(true);
    bullet->SetLocalScale({90, 90, 1});
    // Local to the piece, so the hammer moves along with it while swinging.
    bullet->SetLocalPosition({90, 0, -2});
    script = bullet->GetComponent<ChuiPropBulletScript>();
    if (script == nullptr) platform::Destroy(bullet);
  }
  const int price = banner->NotifyPropUsed(GameBottomViewBanner::PROP_CHUI);
  if (script == nullptr) {
    Strike(&piece, price);
    return;
  }
  script->targetObj = &piece;
  script->price = price;
}

void ChuiPropBulletScript::SetTargetCube(GameCube* t) { targetObj = t; }

void ChuiPropBulletScript::Start() {
  platform::Tween::RotateTo(gameObject(), {0, 0, 45}, SWING_TIME)
      .SetEase(platform::Ease::Linear)
      .OnComplete([this] { RotationComplete(); }, this);
}

void ChuiPropBulletScript::RotationComplete() {
  if (_done) return;
  // Must come before Destroy: OnDestroy sees it and leaves the price to the code below.
  _done = true;
  GameCube* target = targetObj.get();
  platform::Destroy(gameObject());
  // The reference may still resolve while the piece's object is already going, so the object is
  // checked too.
  if (target == nullptr || target->gameObject() == nullptr || !target->gameObject()->IsAlive()) {
    if (GameBottomViewBanner* banner = GameBottomViewBanner::GetInstance())
      banner->CancelProp(price);
    return;
  }
  Strike(target, price);
}

void ChuiPropBulletScript::Strike(GameCube* target, int price) {
  if (target != nullptr) target->DestroyMe(0);
  if (GameEngine* engine = GameEngine::GetInstance()) engine->Shake(3);
  if (MusicManager* music = MusicManager::GetInstance())
    music->PlaySE(MusicManager::SE_CLIP_DESTROY, 100, 1);
  if (GameBottomViewBanner* banner = GameBottomViewBanner::GetInstance()) banner->PayProp(price);
}

void ChuiPropBulletScript::OnDestroy() {
  if (_done) return;
  _done = true;
  if (GameBottomViewBanner* banner = GameBottomViewBanner::GetInstance()) banner->CancelProp(price);
}
