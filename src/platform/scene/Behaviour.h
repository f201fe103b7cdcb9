#pragma once

#include <cstdint>
#include <limits>

#include "platform/draw/Math.h"
#include "platform/motion/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace platform {

// A scripted component. The scene calls, once per frame and in creation
// order: Start once before the first Update (in the frame's start phase; a
// behaviour added during the update phase or later starts next frame, one
// added before or during the start phase starts in that same frame), then
// Update while enabled and its object is active in the hierarchy.
//
// Awake runs once, when the behaviour first sits on an object that is
// active in the hierarchy: at once when added to an active object (for a
// clone: once the whole clone is built), else when the object is activated.
// Pointer events reach the behaviours of the object that was hit (see
// InputSystem). OnDestroy runs when the object is destroyed, on behaviours
// that have awoken.
class Behaviour : public Component {
 public:
  virtual void Awake() {}
  // Each time it becomes enabled and active in the hierarchy (right after
  // Awake the first time), and each time it stops being so (also before
  // OnDestroy).
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  // A behaviour that does not override Update is never asked for frames
  // (the scene learns this on the first call and calls it no more).
  virtual void Update();
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  virtual void OnPress(bool pressed) { (void)pressed; }
  virtual void OnClick() {}
  // Pointer movement while pressed, in screen pixels, y up.
  virtual void OnDrag(Vec2 delta) { (void)delta; }
  virtual void OnDestroy() {}

  // ---- frames a window may leave out ----
  // A window sleeps while nothing in the scene would change: the scene asks
  // each behaviour that has its own Update when that Update next does
  // anything. Seconds of game time: 0 (the default) asks for every frame;
  // kAtRest says it only follows what other code changes (a label showing
  // a value), or has nothing left to do until something else happens. The
  // frames right after anything happened (input, a tween, a routine, a
  // start) always run, so a follower catches up. Headless runs step every
  // frame whatever this says.
  static constexpr double kAtRest = std::numeric_limits<double>::infinity();
  virtual double NextUpdateIn() const { return 0.0; }
  // Whether the Update is the engine's empty one (known after the first
  // frame it would have run in).
  bool updatesNothing() const { return noUpdate_; }

  // ---- frames that only change how a few objects look ----
  // True when nothing drawn changes in the Update but how its own object
  // and the objects under it look (a pulse, a fade: no object made, moved
  // in the tree, shown or hidden, no depth changed), and nothing else reads
  // what it changes: a window then looks again only at those objects, not
  // at the whole scene.
  virtual bool DrawsOnlyItsObject() const { return false; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool started() const { return started_; }
  bool awoken() const { return awoken_; }

  // ---- sleeping between updates ----
  // A behaviour whose Update found nothing to do, and will find nothing
  // until code elsewhere gives it work, may Sleep(): the update phase then
  // passes it by until WakeUp(). Whatever can give it work must wake it
  // (WakeOnChange fields do it on each change); waking one that has work
  // after all costs only a call, so wake rather than guess.
  void WakeUp();
  bool asleep() const { return asleep_; }

  // Runs the routine at once up to its first wait; the scene resumes it
  // once per frame after that. It is dropped when this behaviour or its
  // object is destroyed.
  void StartCoroutine(Routine routine);
  void StopAllCoroutines();

 protected:
  // Only from its own Update, and only when nothing but a WakeUp can make
  // the next Update do anything.
  void Sleep();

  Behaviour() = default;
  Behaviour(const Behaviour& o) : Component(o), enabled_(o.enabled_) {}

 private:
  friend class Scene;
  void Rouse();
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // OnEnable has run and OnDisable not since
  bool started_ = false;
  bool noUpdate_ = false;  // Update is this class's empty one
  bool asleep_ = false;
  bool listed_ = true;  // in the scene's update list
  // Creation order, which the update list keeps.
  std::uint64_t order_ = 0;
};

inline void Behaviour::WakeUp() {
  if (asleep_) Rouse();
}

}  // namespace platform
