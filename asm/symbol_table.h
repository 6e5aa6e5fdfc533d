#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "asm/symbol_arena.h"

namespace quarnel {

enum class SymbolKind : std::uint8_t {
  PendingReference = 0,
  Label = 1,
  Constant = 2,
};

/// What a search of the table tells: the kind of the entry found and its
/// value (label: its address; constant: its value; pending reference: the
/// width of its offset field in nibbles).
struct SymbolValue {
  SymbolKind kind = SymbolKind::Label;
  std::int32_t value = 0;
};

struct SymbolEntry : SymbolValue {
  std::string name;                ///< upper case, at most maxNameLength characters
  std::uint32_t patchAddress = 0;  ///< pending reference: first digit of its field
  std::int32_t base = 0;           ///< pending reference: where its offset counts from
  /// Pending reference: the file (an index into the run's file names) and
  /// the line within it where the reference was written.
  std::uint32_t fileIndex = 0;
  std::uint32_t fileLine = 0;
};

/// The hash by which the table indexes a name, built one character at a
/// time (FNV-1a, then a multiplication that spreads it into the high bits
/// the index uses), so that a caller that copies the name anyway hashes it
/// in the same pass.
class NameHash {
 public:
  void add(char c) {
    state_ ^= static_cast<unsigned char>(c);
    state_ *= 0x100000001b3ull;
  }
  std::uint64_t value() const { return state_ * 0x9E3779B97F4A7C15ull; }

 private:
  std::uint64_t state_ = 0xcbf29ce484222325ull;
};

/// The names of one run: labels, constants and references still waiting for
/// their label.
///
/// The table answers every search as a list would in which each new entry is
/// inserted at the front and searches take the first entry of a name. It keeps
/// an index by name instead of that list so that large sources stay linear.
/// Per name it holds either one definition (label or constant) or any number
/// of pending references, never both: a reference to a defined label resolves
/// at once, a constant cannot be defined once the name is in use, and
/// defining a label takes all of its pending references away.
class SymbolTable {
 public:
  /// Names longer than this are refused by the assembler (see symbols.cpp).
  static constexpr std::size_t maxNameLength = 20;

  /// The entry a front-to-back search finds first for this name: its
  /// definition, or else its most recent pending reference; null if none
  /// (always for a name longer than maxNameLength). The pointer is valid
  /// until the table next changes.
  const SymbolValue* lookupSymbol(std::string_view name) const;

  /// Enters a label or a constant. The name must not be in the table as a
  /// label or constant already, and holds at most maxNameLength characters.
  void define(const SymbolEntry& entry);
  /// Defines the name as a label or a constant in one search, unless it is
  /// defined already (then false, and nothing changes). The references that
  /// waited for it are taken away and appended to `resolved`, most recent
  /// first, as takePending hands them.
  bool defineName(std::string_view name, SymbolKind kind, std::int32_t value,
                  std::vector<SymbolEntry>& resolved);
  /// The same for a name whose hash (NameHash) the caller built while it
  /// read the name: a label's definition, once per label line, then hashes
  /// and searches its name once, without the check of the last name found.
  bool defineName(std::string_view name, std::uint64_t hash, SymbolKind kind, std::int32_t value,
                  std::vector<SymbolEntry>& resolved);
  /// Defines the name as a label or a constant in one search unless it is in
  /// use, that is unless lookupSymbol finds it (then false, and nothing
  /// changes). No reference waits for a name so defined.
  bool defineUnused(std::string_view name, SymbolKind kind, std::int32_t value);
  /// The same for a name whose hash (NameHash) the caller built.
  bool defineUnused(std::string_view name, std::uint64_t hash, SymbolKind kind, std::int32_t value);
  /// Enters one more pending reference (a name of at most maxNameLength
  /// characters).
  void addPending(const SymbolEntry& entry);
  /// Removes the pending references of this name and hands them back in
  /// search order, the most recent first.
  std::vector<SymbolEntry> takePending(std::string_view name);

  /// The most recent pending reference in the whole table; null if none.
  const SymbolEntry* findUnresolved() const;

  /// Every label and constant, in the order their names first came up.
  std::vector<SymbolEntry> definitions() const;

 private:
  struct PendingReference {
    std::uint64_t sequence;
    SymbolEntry entry;
  };
  /// One name: the name itself (also while only references wait for it),
  /// its definition and the number of its list of pending references (its
  /// place in pendingLists_ plus one, 0 for none yet). 36 bytes, the name in
  /// place (the full entry took 64): a large source has tens of thousands of
  /// them, and every page of them is a page fault.
  struct NameSlot {
    explicit NameSlot(std::string_view text);
    std::string_view name() const { return {characters, length}; }
    /// The same as name() == text, by a loop: names are short, and the call
    /// of memcmp for each candidate cost more than the comparison.
    bool hasName(std::string_view text) const {
      if (text.size() != length) return false;
      for (std::size_t i = 0; i < length; ++i) {
        if (characters[i] != text[i]) return false;
      }
      return true;
    }
    char characters[maxNameLength];
    std::uint8_t length;
    bool defined = false;
    SymbolValue definition;
    std::uint32_t pendingList = 0;
  };
  /// The slots, in blocks of a fixed power-of-two count taken from the
  /// arena: a slot never moves once made (as in a deque), and reaching one by
  /// number is a shift and a mask (a deque of 36-byte slots divides by 14 on
  /// every access, a good part of a label's definition).
  class SlotBlocks {
   public:
    explicit SlotBlocks(SymbolArena& arena) : arena_(arena) {}
    std::size_t size() const { return size_; }
    NameSlot& operator[](std::size_t i) { return blocks_[i >> blockBits][i & blockMask]; }
    const NameSlot& operator[](std::size_t i) const {
      return blocks_[i >> blockBits][i & blockMask];
    }
    NameSlot& emplaceBack(std::string_view name);

   private:
    static constexpr unsigned blockBits = 8;
    static constexpr std::size_t blockMask = (std::size_t{1} << blockBits) - 1;
    SymbolArena& arena_;
    std::vector<NameSlot*> blocks_;
    std::size_t size_ = 0;
  };
  /// One place of the index: the slot's number (its place in slots_ plus
  /// one, 0 for a free place) and the high half of its name's hash, which
  /// settles most mismatches without a look at the slot.
  struct IndexPlace {
    std::uint32_t number = 0;
    std::uint32_t hashHigh = 0;
  };

  static std::uint64_t hashOf(std::string_view name);
  /// The number of the name's slot, or 0; `place` and `hash` are then the
  /// free place of the index where the name would go and its hash.
  std::uint32_t find(std::string_view name, std::size_t& place, std::uint64_t& hash) const;
  /// The search of the index alone, for a name whose hash is known.
  std::uint32_t probe(std::string_view name, std::uint64_t hash, std::size_t& place) const;
  std::uint32_t find(std::string_view name) const {
    std::size_t place = 0;
    std::uint64_t hash = 0;
    return find(name, place, hash);
  }
  /// The slot of the name, made when it has none.
  NameSlot& slotFor(std::string_view name);
  /// Makes a slot for a name that has none, at the free place find gave.
  NameSlot& addSlot(std::string_view name, std::size_t place, std::uint64_t hash);
  void grow();
  std::size_t placeOf(std::uint64_t hash) const { return static_cast<std::size_t>(hash >> shift_); }

  // Slots in the order their names first came up (entries never move), and
  // an open-addressing index of them by name.
  SymbolArena arena_;  // first, so that it outlives the containers below
  SlotBlocks slots_{arena_};
  std::vector<std::vector<PendingReference>> pendingLists_;  // oldest first
  std::vector<IndexPlace, ArenaAllocator<IndexPlace>> index_{ArenaAllocator<IndexPlace>(arena_)};
  unsigned shift_ = 64;  // the index has 2^(64 - shift_) places
  // The last slot found: defining a label looks its name up three times in
  // a row.
  mutable std::uint32_t lastFound_ = 0;
  std::uint64_t nextSequence_ = 0;
};

}  // namespace quarnel
