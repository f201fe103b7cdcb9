#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace platform {

// A callable run once when something ends (a tween's completion). Unlike
// std::function, whose room holds two pointers, it keeps callables of up to
// six pointers in place, so the usual lambda holding a handle or two costs
// no allocation; larger ones go to the heap. Move-only.
class Completion {
 public:
  static constexpr std::size_t kRoom = 6 * sizeof(void*);

  Completion() = default;
  Completion(std::nullptr_t) {}
  template <class F, class D = std::decay_t<F>>
  requires(!std::is_same_v<D, Completion> && std::is_invocable_v<D&>) Completion(F&& f) {
    // An empty std::function or null pointer makes an empty completion, as
    // it would have stored in a std::function.
    if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D> ||
                  std::is_same_v<D, std::function<void()>>) {
      if (!f) return;
    }
    if constexpr (sizeof(D) <= kRoom && alignof(D) <= alignof(std::max_align_t) &&
                  std::is_nothrow_move_constructible_v<D>) {
      ::new (static_cast<void*>(room_)) D(std::forward<F>(f));
      ops_ = &kInPlace<D>;
    } else {
      *reinterpret_cast<D**>(room_) = new D(std::forward<F>(f));
      ops_ = &kOnHeap<D>;
    }
  }
  Completion(Completion&& o) noexcept { Take(o); }
  Completion& operator=(Completion&& o) noexcept {
    if (this != &o) {
      Reset();
      Take(o);
    }
    return *this;
  }
  Completion& operator=(std::nullptr_t) {
    Reset();
    return *this;
  }
  Completion(const Completion&) = delete;
  Completion& operator=(const Completion&) = delete;
  ~Completion() { Reset(); }

  explicit operator bool() const { return ops_ != nullptr; }
  void operator()() { ops_->call(room_); }

 private:
  struct Ops {
    void (*call)(void* room);
    // Moves the callable from one room to another and ends the old one.
    void (*move)(void* to, void* from);
    void (*destroy)(void* room);
  };
  template <class D>
  static constexpr Ops kInPlace = {[](void* r) { std::invoke(*static_cast<D*>(r)); },
                                   [](void* to, void* from) {
                                     ::new (to) D(std::move(*static_cast<D*>(from)));
                                     static_cast<D*>(from)->~D();
                                   },
                                   [](void* r) { static_cast<D*>(r)->~D(); }};
  template <class D>
  static constexpr Ops kOnHeap = {
      [](void* r) { std::invoke(**static_cast<D**>(r)); },
      [](void* to, void* from) { *static_cast<D**>(to) = *static_cast<D**>(from); },
      [](void* r) { delete *static_cast<D**>(r); }};

  void Take(Completion& o) {
    if (o.ops_ == nullptr) return;
    o.ops_->move(room_, o.room_);
    ops_ = o.ops_;
    o.ops_ = nullptr;
  }
  void Reset() {
    if (ops_ == nullptr) return;
    const Ops* ops = ops_;
    ops_ = nullptr;
    ops->destroy(room_);
  }

  alignas(std::max_align_t) unsigned char room_[kRoom];
  const Ops* ops_ = nullptr;
};

}  // namespace platform
