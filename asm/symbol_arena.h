#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>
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

/// Objects in blocks of a fixed power-of-two count taken from an arena: an
/// object never moves once made (as in a deque), and reaching one by number
/// is a shift and a mask (a deque of the table's slots divided by their
/// size on every access, a good part of a label's definition). No
/// destructor runs.
template <class T>
class ArenaBlocks {
  static_assert(std::is_trivially_destructible_v<T>, "the arena never runs destructors");

 public:
  explicit ArenaBlocks(SymbolArena& arena) : arena_(arena) {}
  bool empty() const { return next_ == nullptr; }
  std::size_t size() const {
    return (blocks_.size() << blockBits) - static_cast<std::size_t>(blockEnd_ - next_);
  }
  T& operator[](std::size_t i) { return blocks_[i >> blockBits][i & blockMask]; }
  const T& operator[](std::size_t i) const { return blocks_[i >> blockBits][i & blockMask]; }
  /// True when the last block has no room left (or there is none).
  bool full() const { return next_ == blockEnd_; }
  template <class... Args>
  T& emplaceBack(Args&&... args) {
    if (full()) addBlock();
    return emplaceInRoom(std::forward<Args>(args)...);
  }
  /// emplaceBack where the last block has room. Inline: every new name
  /// runs it.
  template <class... Args>
  [[gnu::always_inline]] T& emplaceInRoom(Args&&... args) {
    T* const object = new (next_) T(std::forward<Args>(args)...);
    ++next_;
    return *object;
  }

 private:
  [[gnu::noinline]] void addBlock() {
    next_ = static_cast<T*>(arena_.allocate(sizeof(T) << blockBits, alignof(T)));
    blockEnd_ = next_ + (std::size_t{1} << blockBits);
    blocks_.push_back(next_);
  }

  static constexpr unsigned blockBits = 8;
  static constexpr std::size_t blockMask = (std::size_t{1} << blockBits) - 1;
  SymbolArena& arena_;
  std::vector<T*> blocks_;
  T* next_ = nullptr;      // where the next object goes in the last block
  T* blockEnd_ = nullptr;  // the end of the last block
};

}  // namespace quarnel
