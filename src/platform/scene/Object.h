#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

namespace platform {

// Base of everything a Ref can point at (game objects and components). The
// scene owns objects through shared pointers; a destroyed object is flagged
// at once and its memory released later, at a point where no engine loop
// still walks it.
class Object {
 public:
  virtual ~Object() = default;

  // False from the moment the object is destroyed.
  bool IsAlive() const { return !destroyed_; }

 protected:
  Object() = default;
  // A copy is a new object: it is alive and has no handles yet.
  Object(const Object&) {}
  Object& operator=(const Object&) { return *this; }

 private:
  template <class T>
  friend class Ref;
  friend class Scene;
  friend class GameObject;

  std::weak_ptr<Object> self_;
  bool destroyed_ = false;
};

// A weak handle to a game object or a component. It reads as absent
// (false, get() == nullptr) once its object is gone: at once after
// DestroyImmediate, and after the end of the frame after Destroy. Store
// these in fields; raw pointers are for use within one call.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) { Assign(p); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) {
    Assign(o.get());
  }

  T* get() const {
    if (ptr_ == nullptr || self_.expired()) return nullptr;
    return static_cast<const Object*>(ptr_)->destroyed_ ? nullptr : ptr_;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  void reset() {
    ptr_ = nullptr;
    self_.reset();
  }

  // Two handles are equal when they read the same (absent handles match).
  template <class U>
  bool operator==(const Ref<U>& o) const {
    return static_cast<const void*>(get()) == static_cast<const void*>(o.get());
  }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* p) const { return get() == p; }

 private:
  template <class U>
  friend class Ref;

  void Assign(T* p) {
    ptr_ = p;
    if (p != nullptr) self_ = static_cast<const Object*>(p)->self_;
  }

  T* ptr_ = nullptr;
  std::weak_ptr<Object> self_;
};

}  // namespace platform
