#pragma once

#include <algorithm>
#include <array>

// Waiting retries of ad loads, at most one per kind. A retry asked for while
// one of its kind waits is merged into it (the earlier one stands); a fresh
// load of that kind cancels it. Time is game time, advanced by the caller.
class AdRetry {
 public:
  enum Kind { BANNER = 0, INTERSTITIAL = 1, REWARD = 2, KINDS = 3 };

  void Schedule(Kind kind, double seconds);
  void Cancel(Kind kind) { due_[kind] = -1.0; }
  bool Pending(Kind kind) const { return due_[kind] >= 0.0; }
  int PendingCount() const;
  // Seconds until the first waiting retry falls due; none waiting: -1.
  double SecondsToNext() const {
    double next = -1.0;
    for (const double due : due_) {
      if (due >= 0.0 && (next < 0.0 || due - now_ < next)) next = std::max(0.0, due - now_);
    }
    return next;
  }
  // Moves time on; calls fire(kind) for every retry that fell due.
  template <class Fire>
  void Advance(double seconds, Fire&& fire) {
    now_ += seconds;
    for (int k = 0; k < KINDS; ++k) {
      if (due_[k] >= 0.0 && due_[k] <= now_ + 1e-9) {
        due_[k] = -1.0;
        fire(static_cast<Kind>(k));
      }
    }
  }

 private:
  double now_ = 0.0;
  std::array<double, KINDS> due_{-1.0, -1.0, -1.0};
};
