/*
 * Turns a behaviour's flag changes into notices to its object's scene, which does the listing and
 * running; without an object, SetEnabled only records the flag.
 */
#include "platform/scene/Behaviour.h"

#include "platform/scene/Scene.h"

namespace platform {

// An overriding Update normally replaces this body, so running it shows there is none; an override
// that calls it gets marked too.
void Behaviour::Update() { noUpdate_ = true; }

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && gameObject() != nullptr && gameObject()->activeInHierarchy();
}

void Behaviour::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (gameObject() == nullptr) return;
  if (enabled) gameObject()->scene().mayStart_ = true;
  gameObject()->scene().Refresh(this);
}

void Behaviour::Sleep() {
  if (asleep_ || gameObject() == nullptr) return;
  asleep_ = true;
  gameObject()->scene().anyAsleep_ = true;
}

void Behaviour::Rouse() {
  asleep_ = false;
  if (gameObject() != nullptr) gameObject()->scene().Relist(this);
}

void Behaviour::StartCoroutine(Routine routine) {
  if (gameObject() == nullptr) return;
  gameObject()->scene().StartRoutine(this, std::move(routine));
}

void Behaviour::StopAllCoroutines() {
  if (gameObject() == nullptr) return;
  gameObject()->scene().StopRoutines(this);
}

}  // namespace platform
