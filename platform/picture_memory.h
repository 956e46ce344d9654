// Memory for pictures and other large decoded data. Only platform/ includes this.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "archive/uninitialised_buffer.h"

namespace kit {

void* AllocatePictureMemory(size_t bytes);  // throws std::bad_alloc when there is none
void FreePictureMemory(void* memory, size_t bytes) noexcept;

// Pictures, their decoded files and music tracks are megabytes each. Fresh memory costs a
// page fault per 4 KB on first touch, which at start-up took longer than decoding the
// pictures, so large buffers ask for 2 MB pages where the system offers them. Every byte is
// written by its user: nothing is zero-filled.
template <class T>
struct PictureAllocator : UninitialisedAllocator<T> {
  using value_type = T;
  template <class U>
  struct rebind {
    using other = PictureAllocator<U>;
  };
  PictureAllocator() = default;
  template <class U>
  PictureAllocator(const PictureAllocator<U>&) noexcept {}
  T* allocate(size_t count) { return static_cast<T*>(AllocatePictureMemory(count * sizeof(T))); }
  void deallocate(T* memory, size_t count) noexcept { FreePictureMemory(memory, count * sizeof(T)); }
  template <class U>
  bool operator==(const PictureAllocator<U>&) const noexcept { return true; }
};

// Bytes of a decoded file or track, in that memory.
using PictureBytes = std::vector<uint8_t, PictureAllocator<uint8_t>>;

}  // namespace kit
