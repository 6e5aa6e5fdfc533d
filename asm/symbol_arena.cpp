#include "asm/symbol_arena.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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
  for (const Chunk& chunk : chunks_) {
    if (chunk.mapped) {
      munmap(chunk.start, chunk.size);
    } else {
      std::free(chunk.start);
    }
  }
}

void* SymbolArena::mapHugeChunk(std::size_t size) {
  // Mapped rather than taken from malloc, so that its memory is known to be
  // zero (allocateZeroed need not clear it again, a good part of a large
  // index's making) and aligned to the huge page size within a larger
  // mapping whose ends are given back.
  const std::size_t mapped = size + hugePageSize;
  void* const area =
      mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (area == MAP_FAILED) return nullptr;
  auto* const base = static_cast<char*>(area);
  char* const start =
      base + (hugePageSize - reinterpret_cast<std::uintptr_t>(base) % hugePageSize) % hugePageSize;
  if (start != base) munmap(base, static_cast<std::size_t>(start - base));
  const std::size_t tail = mapped - static_cast<std::size_t>(start - base) - size;
  if (tail != 0) munmap(start + size, tail);
  madvise(start, size, MADV_HUGEPAGE);
  return start;
}

void* SymbolArena::allocateZeroed(std::size_t bytes, std::size_t alignment) {
  void* const memory = allocate(bytes, alignment);
  // Memory of a mapped chunk is handed out once and was zero when mapped.
  if (!chunks_.back().mapped) std::memset(memory, 0, bytes);
  return memory;
}

void* SymbolArena::allocate(std::size_t bytes, std::size_t alignment) {
  const std::size_t skip =
      next_ ? (alignment - reinterpret_cast<std::uintptr_t>(next_) % alignment) % alignment : 0;
  if (!next_ || skip + bytes > left_) {
    // The first chunk is small, enough for a source of a thousand names or
    // so; the next one is a huge page already, and from there they double.
    // Chunks of the huge page size or more are aligned to it and advised as
    // huge pages (where the kernel has none, nothing changes). A huge page
    // costs far less than the 512 faults of its small pages, while chunks in
    // between, faulted page by page, cost a source of some thousands of
    // names more than they spared (bench/README.md has the figures).
    const std::size_t size = std::max(nextChunkSize_, roundUp(bytes + alignment, 4096));
    Chunk chunk;
    if (size >= hugePageSize) {
      chunk.size = roundUp(size, hugePageSize);
      chunk.start = mapHugeChunk(chunk.size);
      chunk.mapped = true;
    } else {
      chunk.size = size;
      chunk.start = std::malloc(size);
    }
    if (!chunk.start) throw std::bad_alloc();
    chunks_.push_back(chunk);
    next_ = static_cast<char*>(chunk.start);
    left_ = chunk.size;
    nextChunkSize_ = std::min(std::max(2 * size, hugePageSize), largestChunkSize);
    return allocate(bytes, alignment);
  }
  char* const start = next_ + skip;
  next_ = start + bytes;
  left_ -= skip + bytes;
  return start;
}

}  // namespace quarnel
