#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <type_traits>
#include <utility>

namespace platform {

// A list that keeps its first N entries inside itself and moves to the
// heap only past them: most objects have a component or two, and making
// one should not cost an allocation per list. Only what the scene needs:
// appending, reading by index and walking.
template <class T, std::size_t N>
class InlineList {
  static_assert(N > 0);

 public:
  InlineList() = default;
  InlineList(const InlineList&) = delete;
  InlineList& operator=(const InlineList&) = delete;
  ~InlineList() {
    std::destroy_n(data_, size_);
    if (data_ != Room()) ::operator delete(data_);
  }

  void push_back(T value) {
    if (size_ == capacity_) Grow();
    ::new (static_cast<void*>(data_ + size_)) T(std::move(value));
    ++size_;
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T& operator[](std::size_t i) { return data_[i]; }
  const T& operator[](std::size_t i) const { return data_[i]; }
  T* begin() { return data_; }
  T* end() { return data_ + size_; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }
  std::span<const T> view() const { return {data_, size_}; }

 private:
  T* Room() { return reinterpret_cast<T*>(room_); }

  void Grow() {
    const std::size_t capacity = capacity_ * 2;
    T* bigger = static_cast<T*>(::operator new(capacity * sizeof(T)));
    std::uninitialized_move_n(data_, size_, bigger);
    std::destroy_n(data_, size_);
    if (data_ != Room()) ::operator delete(data_);
    data_ = bigger;
    capacity_ = static_cast<std::uint32_t>(capacity);
  }

  T* data_ = Room();
  std::uint32_t size_ = 0;
  std::uint32_t capacity_ = N;
  alignas(T) unsigned char room_[N * sizeof(T)];
};

}  // namespace platform
