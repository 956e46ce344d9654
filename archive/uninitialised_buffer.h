// Buffers whose every byte is about to be written anyway (decoded members, loaded pictures)
// skip the zero-fill a plain std::vector does on resize: for the megabytes of pictures read
// at start-up that fill costs more than the decoding.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

template <class T>
struct UninitialisedAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = UninitialisedAllocator<U>;
  };
  UninitialisedAllocator() = default;
  template <class U>
  UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}
  template <class U>
  void construct(U* place) noexcept {
    ::new (static_cast<void*>(place)) U;
  }
  template <class U, class... Args>
  void construct(U* place, Args&&... args) {
    ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
  }
};

using ByteBuffer = std::vector<uint8_t, UninitialisedAllocator<uint8_t>>;
