#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "asm/symbol_arena.h"
#include "asm/text_words.h"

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

/// A reference that has found its label: where its digits go, how many
/// there are and where its offset counts from.
struct ResolvedReference {
  std::uint32_t patchAddress = 0;
  std::int32_t base = 0;
  int width = 0;
};

/// A reference that waits for its label: its field, and the file (an index
/// into the run's file names) and line where it was written.
struct WaitingReference : ResolvedReference {
  std::uint32_t fileIndex = 0;
  std::uint32_t fileLine = 0;
};

/// A name as the table keeps it: its first maxNameLength characters, the
/// rest of three words filled with zeros, so that names are copied,
/// compared and hashed a word at a time rather than a character at a time.
class PackedName {
 public:
  static constexpr std::size_t capacity = 20;
  static constexpr std::size_t words = text_words::count;

  PackedName() = default;
  /// The first `capacity` characters of the text.
  explicit PackedName(std::string_view text) {
    const std::size_t length = text.size() < capacity ? text.size() : capacity;
    for (std::size_t i = 0; i < length; ++i) characters_[i] = text[i];
    length_ = static_cast<std::uint8_t>(length);
  }

  /// Makes a name still empty (as constructed) the first `length` (at most
  /// `capacity`) characters at `text`, upper-cased (a-z only), read a word
  /// at a time: the caller guarantees that 8 * words bytes at `text` are
  /// readable. Built in registers and stored a word at a time, the name is
  /// read back by hash and compare straight from those stores (a word
  /// loaded over single-byte stores waits for all of them to land).
  void assignUpperCase(const char* text, std::size_t length) {
    const auto assignWord = [&](std::size_t i) {
      const std::uint64_t value = upperCaseWord(text_words::word(text, length, i));
      std::memcpy(characters_ + 8 * i, &value, sizeof value);
    };
    static_assert(words == 3, "one word assigned per line below");
    // A word past the name is zero, and stays so (most names fit in one).
    assignWord(0);
    if (length > 8) {
      assignWord(1);
      if (length > 16) assignWord(2);
    }
    length_ = static_cast<std::uint8_t>(length);
  }

  /// The characters, for a caller that fills them itself (at most
  /// `capacity`, then setLength); the rest stay zero.
  char* characters() { return characters_; }
  void setLength(std::size_t length) { length_ = static_cast<std::uint8_t>(length); }

  std::string_view text() const { return {characters_, length_}; }
  std::size_t length() const { return length_; }

  bool operator==(const PackedName& other) const {
    return length_ == other.length_ && word(0) == other.word(0) && word(1) == other.word(1) &&
           word(2) == other.word(2);
  }
  bool operator!=(const PackedName& other) const { return !(*this == other); }

  /// The hash by which the table indexes the name: its words multiplied
  /// apart and mixed with its length, so that the high bits, which the
  /// index uses, depend on every character.
  std::uint64_t hash() const { return text_words::hash(word(0), word(1), word(2), length_); }

 private:
  /// asciiUpperCase of each byte of the word, eight at a time: per byte, bit 7 of (low seven bits + 128 - 'a') tells >= 'a',
  /// that of (low seven bits + 128 - 'z' - 1) tells > 'z'; no sum carries
  /// into the next byte.
  static std::uint64_t upperCaseWord(std::uint64_t value) {
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    constexpr std::uint64_t high = 0x8080808080808080ull;
    const std::uint64_t low = value & ~high;
    const std::uint64_t atLeastA = low + (0x80 - 'a') * ones;
    const std::uint64_t aboveZ = low + (0x80 - 'z' - 1) * ones;
    const std::uint64_t lowerCase = atLeastA & ~aboveZ & ~value & high;
    return value - (lowerCase >> 2);
  }

  std::uint64_t word(std::size_t i) const {
    std::uint64_t value = 0;
    std::memcpy(&value, characters_ + 8 * i, sizeof value);
    return value;
  }

  char characters_[8 * words] = {};  // read a word at a time, unaligned
  std::uint8_t length_ = 0;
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
  static constexpr std::size_t maxNameLength = PackedName::capacity;

  /// The entry a front-to-back search finds first for this name: its
  /// definition, or else its most recent pending reference; null if none
  /// (always for a name longer than maxNameLength). The pointer is valid
  /// until the table next changes.
  const SymbolValue* lookupSymbol(std::string_view name) const;
  /// The same for a name the caller packed (upper-cased already).
  const SymbolValue* lookupSymbol(const PackedName& name) const;

  /// Defines the name as a label or a constant in one search, unless it is
  /// defined already (then false, and nothing changes). The references that
  /// waited for it are taken away and appended to `resolved`, most recent
  /// first.
  bool defineName(std::string_view name, SymbolKind kind, std::int32_t value,
                  std::vector<ResolvedReference>& resolved);
  /// The same for a name the caller packed while it read it: a label's
  /// definition, once per label line, then searches its name once, without
  /// the check of the last name found.
  /// Inline: a label line runs it.
  [[gnu::always_inline]] bool defineName(const PackedName& name, SymbolKind kind,
                                         std::int32_t value,
                                         std::vector<ResolvedReference>& resolved) {
    std::size_t place = 0;
    const std::uint64_t hash = name.hash();
    const std::uint32_t number = probe(name, hash, place);
    NameSlot& slot = number != 0 ? slots_[number - 1] : addSlot(name, place, hash);
    if (slot.defined) return false;
    slot.define(kind, value);
    if (slot.newestPending != 0) takeWaiting(slot, resolved);
    return true;
  }
  /// Defines the name as a label or a constant when the table holds nothing
  /// of that name (no definition, no pending reference); else false, and
  /// nothing changes. Inline: it runs once per label of a run of labels.
  [[gnu::always_inline]] bool defineNew(const PackedName& name, SymbolKind kind,
                                        std::int32_t value) {
    std::size_t place = 0;
    const std::uint64_t hash = name.hash();
    if (probe(name, hash, place) != 0) return false;
    NameSlot& slot = addSlot(name, place, hash);
    slot.define(kind, value);
    return true;
  }
  /// Defines the name as a label or a constant in one search unless it is in
  /// use, that is unless lookupSymbol finds it (then false, and nothing
  /// changes). No reference waits for a name so defined.
  bool defineUnused(std::string_view name, SymbolKind kind, std::int32_t value);
  /// The same for a name the caller packed.
  bool defineUnused(const PackedName& name, SymbolKind kind, std::int32_t value);
  /// Enters one more pending reference (a name of at most maxNameLength
  /// characters).
  void addPending(const SymbolEntry& entry);
  /// The same for a name the caller packed.
  void addPending(const PackedName& name, const WaitingReference& reference);

  /// The most recent pending reference in the whole table; null if none.
  /// The entry is valid until the next call.
  const SymbolEntry* findUnresolved() const;

  /// Gives the table a way to tell how many names the run may hold in all,
  /// from how many it holds now: when the index must grow, it grows at once
  /// to the size that many need (at most sixteen times its size), rather
  /// than doubling step by step. An estimate of 0, or none, doubles it.
  void setNameEstimate(std::function<std::size_t(std::size_t)> estimate) {
    nameEstimate_ = std::move(estimate);
  }

  /// Every label and constant, in the order their names first came up.
  std::vector<SymbolEntry> definitions() const;

 private:
  /// One pending reference. The references of a name form a list, newest
  /// first, through `older`; all of them lie in the arena in the order they
  /// were made, so that a reference costs no allocation of its own (nor, as
  /// a vector's would, copies and fresh pages as they grow).
  struct PendingNode {
    SymbolValue value;  ///< what lookupSymbol answers: kind PendingReference, the width
    WaitingReference reference;
    std::uint32_t slot;   ///< the number of its name's slot
    std::uint32_t older;  ///< the number of the name's reference before it, 0 for none
    bool waiting;         ///< false once its label is defined
  };
  /// One name: the name itself (also while only references wait for it),
  /// its definition and the number of its newest pending reference (its
  /// place in pending_ plus one, 0 for none). 40 bytes, the name in place
  /// (the full entry took 64): a large source has tens of thousands of them,
  /// and every page of them is a page fault.
  struct NameSlot {
    explicit NameSlot(const PackedName& packed) : name(packed) {}
    void define(SymbolKind kind, std::int32_t value) {
      defined = true;
      definition.kind = kind;
      definition.value = value;
    }
    PackedName name;
    bool defined = false;
    SymbolValue definition;
    std::uint32_t newestPending = 0;
  };
  /// One place of the index: the slot's number (its place in slots_ plus
  /// one, 0 for a free place) and the high half of its name's hash, which
  /// settles most mismatches without a look at the slot.
  struct IndexPlace {
    std::uint32_t number;
    std::uint32_t hashHigh;
  };

  /// The number of the name's slot, or 0; `place` and `hash` are then the
  /// free place of the index where the name would go and its hash.
  std::uint32_t find(const PackedName& name, std::size_t& place, std::uint64_t& hash) const;
  /// The search of the index alone, for a name whose hash is known.
  /// Inline: every search and definition runs it.
  [[gnu::always_inline]] std::uint32_t probe(const PackedName& name, std::uint64_t hash,
                                             std::size_t& place) const {
    if (indexSize_ == 0) return 0;
    const auto high = static_cast<std::uint32_t>(hash >> 32);
    const std::size_t mask = indexSize_ - 1;
    for (place = placeOf(hash);; place = (place + 1) & mask) {
      const IndexPlace& entry = index_[place];
      if (entry.number == 0) return 0;
      if (entry.hashHigh == high && slots_[entry.number - 1].name == name) {
        lastFound_ = entry.number;
        return entry.number;
      }
    }
  }
  std::uint32_t find(const PackedName& name) const {
    std::size_t place = 0;
    std::uint64_t hash = 0;
    return find(name, place, hash);
  }
  /// Makes a slot for a name that has none, at the free place find gave.
  /// Inline: every new name runs it.
  [[gnu::always_inline]] NameSlot& addSlot(const PackedName& name, std::size_t place,
                                           std::uint64_t hash) {
    // At most half full, so that probe runs stay short.
    if (2 * (slots_.size() + 1) > indexSize_) place = growFor(hash);
    NameSlot& slot = slots_.emplaceBack(name);
    lastFound_ = static_cast<std::uint32_t>(slots_.size());
    index_[place] = {lastFound_, static_cast<std::uint32_t>(hash >> 32)};
    return slot;
  }
  void grow();
  /// Grows the index and answers the free place of the hash in it. Out of
  /// line, as the slot's making runs it only a few times in a run.
  [[gnu::noinline]] std::size_t growFor(std::uint64_t hash);
  /// Takes the references waiting for the slot's name away, newest first.
  /// Out of line: most labels have none.
  [[gnu::noinline]] void takeWaiting(NameSlot& slot, std::vector<ResolvedReference>& resolved);
  std::size_t placeOf(std::uint64_t hash) const { return static_cast<std::size_t>(hash >> shift_); }

  // Slots in the order their names first came up (entries never move), and
  // an open-addressing index of them by name.
  SymbolArena arena_;  // first, so that it outlives the containers below
  ArenaBlocks<NameSlot> slots_{arena_};
  ArenaBlocks<PendingNode> pending_{arena_};  // oldest first
  IndexPlace* index_ = nullptr;               // zeroed memory of the arena
  std::size_t indexSize_ = 0;
  unsigned shift_ = 64;  // the index has 2^(64 - shift_) places
  // The last slot found or made: a reference that finds only pending
  // references of its name is entered under that name at once (addPending
  // after lookupSymbol), and find tries it first.
  mutable std::uint32_t lastFound_ = 0;
  mutable SymbolEntry unresolved_;  // what findUnresolved hands out
  std::function<std::size_t(std::size_t)> nameEstimate_;
};

}  // namespace quarnel
