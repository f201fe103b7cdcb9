#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

#include "platform/scene/Behaviour.h"

namespace platform {

// A field of a behaviour that wakes the behaviour each time its value
// changes, so that a behaviour sleeping until one of its fields gives it
// work wakes whoever writes the field. Declare it with its owner:
//
//   WakeOnChange<bool> _pendingSlide{this, false};
//
// It finds its owner by its fixed distance from it, so the copies a
// behaviour's copy constructor makes wake the copy, not the original.
template <class T>
class WakeOnChange {
 public:
  WakeOnChange(Behaviour* owner, T value)
      : value_(std::move(value)),
        offset_(reinterpret_cast<std::uintptr_t>(this) - reinterpret_cast<std::uintptr_t>(owner)) {}
  WakeOnChange(const WakeOnChange& o) : value_(o.value_), offset_(o.offset_) {}
  WakeOnChange& operator=(const WakeOnChange& o) { return *this = o.value_; }

  template <class V>
  WakeOnChange& operator=(V&& value) {
    if (!(value_ == value)) {
      value_ = std::forward<V>(value);
      Owner()->WakeUp();
    }
    return *this;
  }
  operator const T&() const { return value_; }
  // A wrapped flag class reads as its bool.
  operator bool() const requires std::is_class_v<T> { return static_cast<bool>(value_); }
  const T& get() const { return value_; }

 private:
  Behaviour* Owner() const {
    return reinterpret_cast<Behaviour*>(reinterpret_cast<std::uintptr_t>(this) - offset_);
  }

  T value_;
  std::uintptr_t offset_;
};

}  // namespace platform
