/*
 * Keeps a running sum of elapsed seconds and pays it out in whole steps, carrying the remainder
 * over.
 */
#include "platform/sdl/FramePacer.h"

#include <algorithm>

namespace platform {

int FramePacer::Advance(double elapsedSeconds) {
  if (elapsedSeconds > 0) accumulator_ += elapsedSeconds;
  // A small tolerance so that a 16.66 ms sleep counts as one whole frame.
  constexpr double kSlack = 1e-4;
  // 0.01666 s plus the slack is 1.0056 steps, so one frame. Taking off a full step then leaves
  // slightly less than zero, which the max below lifts to 0.
  int frames = static_cast<int>((accumulator_ + kSlack) / kStep);
  if (frames > kMaxCatchUp) {
    frames = kMaxCatchUp;
    // Drops the whole backlog, fraction included.
    accumulator_ = 0;
    return frames;
  }
  accumulator_ = std::max(0.0, accumulator_ - frames * kStep);
  return frames;
}

std::int64_t FramePacer::AdvanceAll(double elapsedSeconds) {
  if (elapsedSeconds > 0) accumulator_ += elapsedSeconds;
  constexpr double kSlack = 1e-4;
  const auto frames = static_cast<std::int64_t>((accumulator_ + kSlack) / kStep);
  accumulator_ = std::max(0.0, accumulator_ - static_cast<double>(frames) * kStep);
  return frames;
}

double FramePacer::UntilNext() const { return std::max(0.0, kStep - accumulator_); }

}  // namespace platform
