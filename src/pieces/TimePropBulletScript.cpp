/*
 * Start tweens the object to the banner's display in world space, and the end of the tween applies
 * the prop through Land. Landing and teardown exclude each other by _landed: whichever comes first
 * settles the held price, with PayProp or CancelProp.
 */
#include "pieces/TimePropBulletScript.h"

#include "board/GameEngine.h"
#include "platform/motion/Tween.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "sound/MusicManager.h"
#include "ui/game/GameBottomViewBanner.h"
#include "ui/game/GameTopBannerView.h"

using platform::GameObject;

void TimePropBulletScript::Start() {
  GameObject* self = gameObject();
  GameTopBannerView* top = GameTopBannerView::GetInstance();
  GameObject* goal = top != nullptr ? top->targetMovesObj.get() : nullptr;
  // With no display to fly to, the prop takes effect at once.
  if (goal == nullptr) {
    OnTweenComplete();
    return;
  }
  platform::Vec3 to = goal->WorldPosition();
  to.z -= 0.2f;
  platform::Tween::MoveToWorld(self, to, FLY_TIME).OnComplete([this] { OnTweenComplete(); }, this);
}

void TimePropBulletScript::OnTweenComplete() {
  if (_landed) return;
  // Set before Destroy, so that the OnDestroy that follows does not cancel the price Land is about
  // to pay.
  _landed = true;
  if (GameObject* self = gameObject(); self != nullptr && self->IsAlive()) platform::Destroy(self);
  Land(price);
}

void TimePropBulletScript::Land(int price) {
  if (MusicManager* music = MusicManager::GetInstance())
    music->PlaySE(MusicManager::SE_CLIP_MAGIC_CLOCK, 100, 2);
  if (GameEngine* engine = GameEngine::GetInstance()) engine->AddTime(ADD_SECONDS);
  if (GameBottomViewBanner* banner = GameBottomViewBanner::GetInstance()) banner->PayProp(price);
}

void TimePropBulletScript::OnDestroy() {
  // Torn down before it arrived (with its stage): the minute is not given
  // and nothing is paid.
  if (_landed) return;
  _landed = true;
  if (GameBottomViewBanner* banner = GameBottomViewBanner::GetInstance()) banner->CancelProp(price);
}
