/*
 * Keeps retry due times, where a negative time marks an empty slot.
 */
#include "services/AdRetry.h"

void AdRetry::Schedule(Kind kind, double seconds) {
  if (Pending(kind)) return;
  due_[kind] = now_ + seconds;
}

int AdRetry::PendingCount() const {
  int n = 0;
  for (double d : due_) n += d >= 0.0 ? 1 : 0;
  return n;
}
