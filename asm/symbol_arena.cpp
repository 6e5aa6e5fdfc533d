#include "asm/symbol_arena.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace quarnel {
namespace {

constexpr std::size_t hugePageSize = std::size_t{2} << 20;
constexpr std::size_t largestChunkSize = std::size_t{32} << 20;

std::size_t roundUp(std::size_t value, std::size_t step) {
  return (value + step - 1) / step * step;
}

}  // namespace

SymbolArena::~SymbolArena() {
  for (void* chunk : chunks_) std::free(chunk);
}

void* SymbolArena::allocate(std::size_t bytes, std::size_t alignment) {
  const std::size_t skip =
      next_ ? (alignment - reinterpret_cast<std::uintptr_t>(next_) % alignment) % alignment : 0;
  if (!next_ || skip + bytes > left_) {
    // The first chunk is small, enough for a source of a thousand names or
    // so; the next one is a huge page already, and from there they double.
    // Chunks of the huge page size or more are aligned to it and advised as
    // huge pages (where the kernel has none, nothing changes). Measured on a
    // virtual machine: a 4 KiB page fault costs some 2.5 us, a huge page
    // some 170 us for what would be 512 faults, so the chunks in between
    // (which faulted page by page) cost a source of some thousands of names
    // more than they spared.
    const std::size_t size = std::max(nextChunkSize_, roundUp(bytes + alignment, 4096));
    void* chunk = nullptr;
    if (size >= hugePageSize) {
      const std::size_t rounded = roundUp(size, hugePageSize);
      chunk = std::aligned_alloc(hugePageSize, rounded);
      if (chunk) madvise(chunk, rounded, MADV_HUGEPAGE);
      left_ = rounded;
    } else {
      chunk = std::malloc(size);
      left_ = size;
    }
    if (!chunk) throw std::bad_alloc();
    chunks_.push_back(chunk);
    next_ = static_cast<char*>(chunk);
    nextChunkSize_ = std::min(std::max(2 * size, hugePageSize), largestChunkSize);
    return allocate(bytes, alignment);
  }
  char* const start = next_ + skip;
  next_ = start + bytes;
  left_ -= skip + bytes;
  return start;
}

}  // namespace quarnel
