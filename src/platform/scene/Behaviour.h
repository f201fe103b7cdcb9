#pragma once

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
  virtual void Update() {}
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  virtual void OnPress(bool pressed) { (void)pressed; }
  virtual void OnClick() {}
  // Pointer movement while pressed, in screen pixels, y up.
  virtual void OnDrag(Vec2 delta) { (void)delta; }
  virtual void OnDestroy() {}

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool started() const { return started_; }
  bool awoken() const { return awoken_; }

  // Runs the routine at once up to its first wait; the scene resumes it
  // once per frame after that. It is dropped when this behaviour or its
  // object is destroyed.
  void StartCoroutine(Routine routine);
  void StopAllCoroutines();

 protected:
  Behaviour() = default;
  Behaviour(const Behaviour& o) : Component(o), enabled_(o.enabled_) {}

 private:
  friend class Scene;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // OnEnable has run and OnDisable not since
  bool started_ = false;
};

}  // namespace platform
