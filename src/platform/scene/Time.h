#pragma once

#include <cstdint>

namespace platform {

// Game time of the running engine (Engine::Current()); zeros without one.
// Logic steps a fixed 1/60 s per frame on every backend.
class Time {
 public:
  static float DeltaTime();
  // Game time runs at a fixed rate; kept for code that scales by it.
  static float TimeScale() { return 1.0f; }
  static std::int64_t FrameCount();
  // Game seconds at the start of this frame: FrameCount() / 60.
  static double TimeSinceStart();
};

}  // namespace platform
