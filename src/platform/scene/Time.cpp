/*
 * Reads the frame count and time from the current engine's scene on each call; the step needs no
 * engine.
 */
#include "platform/scene/Time.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace platform {

float Time::DeltaTime() { return Scene::kFrameSeconds; }

std::int64_t Time::FrameCount() {
  Engine* e = Engine::Current();
  return e ? e->scene().frameCount() : 0;
}

double Time::TimeSinceStart() {
  Engine* e = Engine::Current();
  // Frame 90 gives 1.5.
  return e ? e->scene().time() : 0.0;
}

}  // namespace platform
