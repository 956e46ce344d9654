// Memory for pictures. Large buffers are mapped on their own and, where the system has
// transparent huge pages, asked to use them: a 1 MB picture then costs one fault instead of
// 256. Small buffers come from the ordinary heap.
#include <new>

#include "platform/picture_memory.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace kit {
namespace {

#if defined(__linux__)
constexpr size_t kMappedFrom = size_t(512) << 10;
constexpr size_t kHugePage = size_t(2) << 20;

size_t MappedSize(size_t bytes) { return (bytes + kHugePage - 1) / kHugePage * kHugePage; }
#endif

}  // namespace

void* AllocatePictureMemory(size_t bytes) {
#if defined(__linux__)
  if (bytes >= kMappedFrom) {
    const size_t size = MappedSize(bytes);
    void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) throw std::bad_alloc();
    madvise(memory, size, MADV_HUGEPAGE);  // a hint: without huge pages it is ordinary memory
    return memory;
  }
#endif
  return ::operator new(bytes);
}

void FreePictureMemory(void* memory, size_t bytes) noexcept {
  if (memory == nullptr) return;
#if defined(__linux__)
  if (bytes >= kMappedFrom) {
    munmap(memory, MappedSize(bytes));
    return;
  }
#endif
  ::operator delete(memory);
}

}  // namespace kit
