// Frames in which only a few objects change how they look.
#include <algorithm>
#include <cmath>

#include "platform/input/InputSystem.h"
#include "platform/motion/Routine.h"
#include "platform/motion/TweenManager.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/Http.h"

namespace platform {

std::int64_t Scene::QuietFrames(std::int64_t behind, bool* onlyDrawing,
                                std::vector<const GameObject*>* objects) const {
  // As QuietFrames(behind), in the same pass: a behaviour that asks for the
  // coming frame makes it run, and keeps it narrow only if it changes
  // nothing but how its object looks.
  *onlyDrawing = false;
  objects->clear();
  if (!pendingDestroy_.empty() || tweens_->runningCount() > 0) return 0;
  std::int64_t quiet = kQuietForever;
  for (const auto& e : routines_) {
    if (e->cancelled || !e->owner) continue;
    quiet = std::min(quiet, Routine::FramesUntilDue(e->handle, frame_));
    if (quiet == 0) return 0;
  }
  bool narrow = true;
  for (const Updater& u : updaters_) {
    const Behaviour* b = u.behaviour.get();
    if (b == nullptr || b->noUpdate_ || b->asleep_ || !b->enabled_ || !b->objectActive_) continue;
    if (!b->started_) return 0;
    const double seconds = b->NextUpdateIn();
    double frames = 0.0;
    if (seconds > 0.0) {
      if (std::isinf(seconds)) continue;
      frames = std::floor(seconds * 60.0 + 1e-9) + static_cast<double>(behind);
    }
    if (frames < 1.0) {
      quiet = 0;
      if (!narrow) continue;
      if (b->DrawsOnlyItsObject()) {
        objects->push_back(b->gameObject());
      } else {
        narrow = false;
        objects->clear();
      }
      continue;
    }
    quiet = std::min(quiet, frames >= 1e15 ? kQuietForever : static_cast<std::int64_t>(frames));
  }
  if (quiet == 0 && narrow) *onlyDrawing = true;
  if (quiet != 0) objects->clear();
  return quiet;
}

std::int64_t Engine::QuietFrames(std::int64_t behind, bool* onlyDrawing,
                                 std::vector<const GameObject*>* objects) const {
  *onlyDrawing = false;
  objects->clear();
  if (!input_->Quiet() || http_->Pending() > 0) return 0;
  return scene_->QuietFrames(behind, onlyDrawing, objects);
}

}  // namespace platform
