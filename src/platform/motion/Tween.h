#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/draw/Math.h"
#include "platform/motion/Completion.h"
#include "platform/motion/Easing.h"
#include "platform/scene/Object.h"

namespace platform {

class GameObject;
struct TweenState;
struct TweenPool;

// Color is a widget's colour (the object's own when it has no widget);
// TintAlpha is the alpha of the object's own tint, which multiplies
// everything drawn at and below it.
enum class TweenProperty { Position, Scale, Rotation, Color, TintAlpha };

// A running tween; the setters chain and take effect before the tween's
// first step. The handle reads as not running once the tween ended, was
// replaced, cancelled, or its object died.
class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle(const std::shared_ptr<TweenPool>& pool, std::uint32_t slot, std::uint32_t generation)
      : pool_(pool), poolRaw_(pool.get()), slot_(slot), generation_(generation) {}

  TweenHandle& SetEase(Ease ease);
  TweenHandle& SetDelay(float seconds);
  // Runs once, after the final value is applied. Never for a tween that is
  // replaced, cancelled or outlived by its object.
  TweenHandle& OnComplete(Completion done);
  // The same, skipped if `owner` (say, the behaviour whose method it calls)
  // is gone by then, as a message to a destroyed object would be.
  TweenHandle& OnComplete(Completion done, Object* owner);
  // Start value; without it the tween starts from the value the property
  // has when the tween begins (after the delay).
  TweenHandle& From(const Vec3& from);
  TweenHandle& From(const Color& from);
  TweenHandle& FromAlpha(float alpha);

  bool IsRunning() const;
  void Cancel();  // stops where it is, no completion

 private:
  // The state while its slot still holds this tween, else nullptr.
  TweenState* Lock() const;

  std::weak_ptr<TweenPool> pool_;  // says whether poolRaw_ is still there
  TweenPool* poolRaw_ = nullptr;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

// Tweens of one object's properties in game time. Position, scale and
// rotation are local values (MoveToWorld: the world position). Colour and
// alpha tweens act on the colour of the object's widget (Sprite, Label or
// Texture on the same object) when it has one, otherwise on the object's
// own tint, which fades its whole subtree. A new tween of a property
// replaces the running one of the same object and property; colour and
// alpha count as one property. Rotation interpolates Euler angles as
// numbers (no shortest path). The default ease is EaseOutExpo.
//
// Timing: tweens step in the tween phase of each frame by 1/60 s, starting
// in the frame they are made if made before that phase (a tween made
// inside a completion starts next frame). A tween of d seconds made during
// Update of frame F ends in frame F + ceil(d * 60) - 1; a zero duration ends
// at its first step.
class Tween {
 public:
  static TweenHandle MoveTo(GameObject* object, const Vec3& to, float seconds);
  static TweenHandle MoveToWorld(GameObject* object, const Vec3& to, float seconds);
  static TweenHandle ScaleTo(GameObject* object, const Vec3& to, float seconds);
  static TweenHandle RotateTo(GameObject* object, const Vec3& eulerTo, float seconds);
  static TweenHandle ColorTo(GameObject* object, const Color& to, float seconds);
  static TweenHandle AlphaTo(GameObject* object, float to, float seconds);
  // Fades a whole subtree: the object's tint, widgets or not.
  static TweenHandle TintAlphaTo(GameObject* object, float to, float seconds);

  // Stops tweens without completion.
  static void Stop(GameObject* object);
  static void Stop(GameObject* object, TweenProperty property);
  static bool IsTweening(const GameObject* object, TweenProperty property);
};

}  // namespace platform
