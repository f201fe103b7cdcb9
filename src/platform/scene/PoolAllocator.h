#pragma once

#include <cstddef>
#include <new>

namespace platform {

#if defined(__SANITIZE_ADDRESS__)
#define BRIMVALE_POOL_BLOCKS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRIMVALE_POOL_BLOCKS 0
#endif
#endif
#ifndef BRIMVALE_POOL_BLOCKS
#define BRIMVALE_POOL_BLOCKS 1
#endif

// Blocks of one size freed on this thread, kept for the next block of that
// size: effects make and free objects by the dozen each frame, more than
// malloc's own per-thread cache holds. The list is plain data, so it needs
// no destructor at thread exit (the few blocks left there are the
// process's to reclaim). Under AddressSanitizer blocks go straight back to
// malloc, so that a use after free is still caught.
template <std::size_t Size>
class FreeBlocks {
 public:
  static void* Take() {
    if constexpr (BRIMVALE_POOL_BLOCKS != 0) {
      Node* n = head_;
      if (n == nullptr) return nullptr;
      head_ = n->next;
      --count_;
      return n;
    }
    return nullptr;
  }
  // False when the list is full: the caller frees the block.
  static bool Give(void* block) {
    if constexpr (BRIMVALE_POOL_BLOCKS != 0) {
      if (count_ >= kKept) return false;
      Node* n = static_cast<Node*>(block);
      n->next = head_;
      head_ = n;
      ++count_;
      return true;
    }
    (void)block;
    return false;
  }

 private:
  static_assert(Size >= sizeof(void*));
  static constexpr int kKept = 256;
  struct Node {
    Node* next;
  };
  static inline thread_local Node* head_ = nullptr;
  static inline thread_local int count_ = 0;
};

// An allocator for std::allocate_shared that draws single blocks from
// FreeBlocks and gives them back there.
template <class T>
class PoolAllocator {
 public:
  using value_type = T;
  PoolAllocator() = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) {}

  T* allocate(std::size_t n) {
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    if (n == 1) {
      if (void* p = FreeBlocks<sizeof(T)>::Take()) return static_cast<T*>(p);
    }
    return static_cast<T*>(::operator new(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) {
    if (n == 1 && FreeBlocks<sizeof(T)>::Give(p)) return;
    ::operator delete(p);
  }

  template <class U>
  bool operator==(const PoolAllocator<U>&) const {
    return true;
  }
};

}  // namespace platform
