#pragma once

#include <cstddef>
#include <vector>

namespace quarnel {

/// Memory for the symbol table's slots and index: handed out from chunks of
/// growing size and given back only when the arena goes. A source with tens
/// of thousands of labels needs some megabytes here; the large chunks are
/// offered to the kernel as huge pages, which spares the page fault of every
/// 4 KiB page (on a virtual machine a good part of such a run).
class SymbolArena {
 public:
  SymbolArena() = default;
  ~SymbolArena();
  SymbolArena(const SymbolArena&) = delete;
  SymbolArena& operator=(const SymbolArena&) = delete;

  void* allocate(std::size_t bytes, std::size_t alignment);
  /// The same, cleared to zero.
  void* allocateZeroed(std::size_t bytes, std::size_t alignment);

 private:
  struct Chunk {
    void* start = nullptr;
    std::size_t size = 0;
    bool mapped = false;  ///< by mmap (else by malloc)
  };
  static void* mapHugeChunk(std::size_t size);

  std::vector<Chunk> chunks_;
  char* next_ = nullptr;
  std::size_t left_ = 0;
  std::size_t nextChunkSize_ = std::size_t{64} << 10;
};

}  // namespace quarnel
