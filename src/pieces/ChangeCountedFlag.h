#pragma once

#include <cstdint>

// A bool that counts its every change in one process-wide counter, so that
// an answer computed from many such flags can be kept until one changes.
class ChangeCountedFlag {
 public:
  ChangeCountedFlag(bool value = false) : value_(value) { Touch(); }
  ChangeCountedFlag(const ChangeCountedFlag& other) : value_(other.value_) { Touch(); }
  ChangeCountedFlag& operator=(const ChangeCountedFlag& other) { return *this = other.value_; }
  ChangeCountedFlag& operator=(bool value) {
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
