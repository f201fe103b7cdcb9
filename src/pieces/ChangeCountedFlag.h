#pragma once

#include <cstdint>

// A bool that counts its every change in one process-wide counter, so that
// an answer computed from many such flags can be kept until one changes.
// Each Tag has a counter of its own, so flags that change often do not
// spoil answers kept from flags that change seldom.
template <class Tag>
class CountedFlag {
 public:
  CountedFlag(bool value = false) : value_(value) { Touch(); }
  CountedFlag(const CountedFlag& other) : value_(other.value_) { Touch(); }
  CountedFlag& operator=(const CountedFlag& other) { return *this = other.value_; }
  CountedFlag& operator=(bool value) {
    if (value != value_) {
      value_ = value;
      Touch();
    }
    return *this;
  }
  operator bool() const { return value_; }

  static std::uint64_t Changes() { return changes_; }
  // Counts a change that the flags do not see (a flagged owner going away).
  static void Touch() { ++changes_; }

 private:
  bool value_;
  static inline std::uint64_t changes_ = 0;
};

// Pending destructions.
using ChangeCountedFlag = CountedFlag<struct PendingDestroyTag>;
// A piece's motion: moving, falling or waiting to fall.
using MotionCountedFlag = CountedFlag<struct MotionTag>;
