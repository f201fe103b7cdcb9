#pragma once

#include <cstdint>

// A bool that counts its every change in one process-wide counter, so that
// an answer computed from many such flags can be kept until one changes.
// Each Tag has a counter of its own, so flags that change often do not
// spoil answers kept from flags that change seldom. Each Tag also knows how
// many of its flags are set right now: with none set, a scan for one can be
// skipped.
template <class Tag>
class CountedFlag {
 public:
  CountedFlag(bool value = false) : value_(value) {
    Touch();
    if (value_) ++set_;
  }
  CountedFlag(const CountedFlag& other) : CountedFlag(other.value_) {}
  ~CountedFlag() {
    if (value_) --set_;
  }
  CountedFlag& operator=(const CountedFlag& other) { return *this = other.value_; }
  CountedFlag& operator=(bool value) {
    if (value != value_) {
      value_ = value;
      set_ += value ? 1 : -1;
      Touch();
    }
    return *this;
  }
  operator bool() const { return value_; }

  static std::uint64_t Changes() { return changes_; }
  // Counts a change that the flags do not see (a flagged owner going away).
  static void Touch() { ++changes_; }
  // How many flags of this Tag are set, in every live owner.
  static std::int64_t SetCount() { return set_; }

 private:
  bool value_;
  static inline std::uint64_t changes_ = 0;
  static inline std::int64_t set_ = 0;
};

// Pending destructions.
using ChangeCountedFlag = CountedFlag<struct PendingDestroyTag>;
// A piece's motion: moving, falling or waiting to fall.
using MotionCountedFlag = CountedFlag<struct MotionTag>;
