/*
 * Bobs the object with chained tweens: Sniff(true) starts a rise, then the two move handlers start
 * each other's tween while the flag holds. Both ends are computed from the position recorded in
 * Start, so Start must run before Sniff, and repeated bobbing does not drift.
 */
#include "pieces/WenHaoSniff.h"

#include "platform/motion/Tween.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Sprite.h"

namespace {

// The callback holds a Ref rather than the bare pointer, so a tween that outlasts the script calls
// nothing.
template <class F>
void After(platform::TweenHandle tween, WenHaoSniff* self, F next) {
  platform::Ref<WenHaoSniff> ref(self);
  tween.OnComplete([ref, next] {
    if (WenHaoSniff* w = ref.get()) (w->*next)();
  });
}

}  // namespace

void WenHaoSniff::Start() {
  rotateSpeed = 100.0f;
  tweenTime = 0.2f;
  _sprite = gameObject()->GetComponent<platform::Sprite>();
  origPosition = gameObject()->localPosition();
  sniff = false;
}

void WenHaoSniff::Sniff(bool f) {
  // Switching off starts no tween: the running one ends, and its handler breaks the chain.
  sniff = f;
  if (f)
    After(platform::Tween::MoveTo(gameObject(), origPosition + platform::Vec3{0, 5, 0}, tweenTime),
          this, &WenHaoSniff::MoveUpFinish);
}

void WenHaoSniff::MoveUpFinish() {
  if (!sniff) return;
  After(platform::Tween::MoveTo(gameObject(), origPosition, tweenTime), this,
        &WenHaoSniff::MoveDownFinish);
}

void WenHaoSniff::MoveDownFinish() {
  if (!sniff) return;
  After(platform::Tween::MoveTo(gameObject(), origPosition + platform::Vec3{0, 5, 0}, tweenTime),
        this, &WenHaoSniff::MoveUpFinish);
}

void WenHaoSniff::FadeInFinish() {
  After(platform::Tween::ScaleTo(gameObject(), scaleMin, tweenTime), this,
        &WenHaoSniff::FadeOutFinish);
}

void WenHaoSniff::FadeOutFinish() {
  After(platform::Tween::ScaleTo(gameObject(), scaleMax, tweenTime), this,
        &WenHaoSniff::FadeInFinish);
}
