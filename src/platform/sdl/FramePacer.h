#pragma once

#include <cstdint>

namespace platform {

// Turns elapsed wall time into whole logic frames of 1/60 s. After a stall
// (a dragged window, a breakpoint) it catches up a few frames and drops the
// rest instead of racing through seconds of game time.
class FramePacer {
 public:
  static constexpr double kStep = 1.0 / 60.0;
  static constexpr int kMaxCatchUp = 4;

  // Adds elapsed seconds and returns how many frames to step now.
  int Advance(double elapsedSeconds);
  // The same for time the loop chose to sleep through (nothing was going
  // on): every whole frame of it counts, however long.
  std::int64_t AdvanceAll(double elapsedSeconds);
  // Seconds until the next frame is due (0 when one is due already).
  double UntilNext() const;
  void Reset() { accumulator_ = 0; }

 private:
  double accumulator_ = 0;
};

}  // namespace platform
