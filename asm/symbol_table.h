#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#if defined(__SSE2__) && defined(__GNUC__)
#include <emmintrin.h>
#endif

#include "asm/index_groups.h"
#include "asm/padded_line.h"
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

  // Every operation takes a name as written: the table keys it by its upper
  // case (a-z only). A name is at most maxNameLength characters (a longer
  // one is never entered, and never found).

  /// The entry a front-to-back search finds first for this name: its
  /// definition, or else its most recent pending reference; null if none
  /// (always for a name longer than maxNameLength). The pointer is valid
  /// until the table next changes.
  const SymbolValue* lookupSymbol(std::string_view name) const {
    if (name.size() > maxNameLength) return nullptr;  // never entered
    if (name.size() > Name::shortLength) return lookupSymbol(Name(name));
    return lookupShortName(ShortName::of(name));
  }

  /// Defines the name as a label or a constant in one search, unless it is
  /// defined already (then false, and nothing changes). The references that
  /// waited for it are taken away and appended to `resolved`, most recent
  /// first. Inline, down to a new slot, for a name of one word: a label
  /// line runs it.
  [[gnu::always_inline]] bool defineName(std::string_view text, SymbolKind kind, std::int32_t value,
                                         std::vector<ResolvedReference>& resolved) {
    if (text.size() > Name::shortLength) return defineLongName(Name(text), kind, value, resolved);
    const ShortName name = ShortName::of(text);
    const Search search = probe(name.hash(), name);
    if (search.number == 0) {
      addSlot(name.first, name.length, search, kind, value);
      return true;
    }
    return defineFound(slots_[search.number - 1], kind, value, resolved);
  }
  /// Defines the name as a label or a constant when the table holds nothing
  /// of that name (no definition, no pending reference); else false, and
  /// nothing changes. The name is the whole of `text`, which the reader's
  /// padding follows. Inline, for a name of one word: it runs once per label
  /// of a run of labels.
  [[gnu::always_inline]] bool defineNew(PaddedLine text, SymbolKind kind, std::int32_t value) {
    if (text.size() > Name::shortLength) return defineNewLongName(Name(text), kind, value);
    const auto length = static_cast<std::uint32_t>(text.size());
    const ShortName name{Name::shortWord(text, length), length};
    const Search search = probe(name.hash(), name);
    if (search.number != 0) return false;
    addSlot(name.first, length, search, kind, value);
    return true;
  }
  /// Defines the name as a label or a constant in one search unless it is in
  /// use, that is unless lookupSymbol finds it (then false, and nothing
  /// changes). No reference waits for a name so defined.
  bool defineUnused(std::string_view name, SymbolKind kind, std::int32_t value);
  /// Enters one more pending reference under the name.
  void addPending(std::string_view name, const WaitingReference& reference);

  /// The most recent pending reference in the whole table; null if none.
  /// The entry is valid until the next call.
  const SymbolEntry* findUnresolved() const;

  /// Gives the table a way to tell how many names the run may hold in all,
  /// from how many it holds now: when the index must grow, it grows at once
  /// to the size that many need (at most 64 times its size), rather
  /// than doubling step by step. An estimate of 0, or none, doubles it.
  void setNameEstimate(std::function<std::size_t(std::size_t)> estimate) {
    nameEstimate_ = std::move(estimate);
  }

  /// Every label and constant, in the order their names first came up.
  std::vector<SymbolEntry> definitions() const;

 private:
  /// The second and third words of a name longer than a word.
  struct LongWords {
    std::uint64_t second;
    std::uint64_t third;
  };
  /// A name as the table keeps it: its first maxNameLength characters
  /// upper-cased (a-z only) in three words, the bytes past the name zero, so
  /// that names are compared and hashed a word at a time rather than a
  /// character at a time. Most names fit in the first word, and the other
  /// two are then neither kept, read nor hashed.
  class Name {
   public:
    static constexpr std::size_t shortLength = 8;  ///< the characters of the first word
    static_assert(3 * shortLength >= maxNameLength, "a name fits in its words");

    /// The name of a text that need not be followed by readable bytes.
    /// Inline, as every name read is made so.
    [[gnu::always_inline]] explicit Name(std::string_view text)
        : length_(static_cast<std::uint32_t>(std::min(text.size(), maxNameLength))) {
      first_ = upperCase(text_words::wordWithin(text.data(), length_, 0));
      if (length_ > shortLength) {
        second_ = upperCase(text_words::wordWithin(text.data(), length_, 1));
        third_ = upperCase(text_words::wordWithin(text.data(), length_, 2));
      }
    }
    /// The name of a text that the reader's padding follows: each word is
    /// one load, masked to the name.
    [[gnu::always_inline]] explicit Name(PaddedLine text)
        : length_(static_cast<std::uint32_t>(std::min(text.size(), maxNameLength))) {
      first_ = upperCase(text_words::word(text.data(), length_, 0));
      if (length_ > shortLength) {
        second_ = upperCase(text_words::word(text.data(), length_, 1));
        third_ = upperCase(text_words::word(text.data(), length_, 2));
      }
    }
    /// The name of given words, as a slot keeps them.
    Name(std::uint64_t first, LongWords rest, std::uint32_t length)
        : first_(first), second_(rest.second), third_(rest.third), length_(length) {}

    std::uint64_t first() const { return first_; }
    std::uint64_t second() const { return second_; }
    std::uint64_t third() const { return third_; }
    std::uint32_t length() const { return length_; }
    bool isShort() const { return length_ <= shortLength; }
    std::uint64_t hash() const { return hashOf(first_, {second_, third_}, length_); }
    std::string text() const;

    /// The hash by which the table indexes a name of these words: they are
    /// multiplied apart and mixed with the length, and the product's high
    /// half folded onto its low one before a last product, so that the low
    /// bits (the index's group) and the high ones (its tag) both depend on
    /// every character: a product's high bits alone would not tell apart
    /// names that differ in a word's last byte only, nor its low bits names
    /// that differ in any other. The other words of a short name are not
    /// used.
    static std::uint64_t hashOf(std::uint64_t first, LongWords rest, std::uint32_t length) {
      std::uint64_t mixed = (first ^ length) * 0x9E3779B97F4A7C15ull;
      if (length > shortLength) {
        mixed ^= rest.second * 0xC2B2AE3D27D4EB4Full ^ rest.third * 0x165667B19E3779F9ull;
      }
      mixed ^= mixed >> 32;
      return mixed * 0xD6E8FEB86659FD93ull;
    }
    /// The first word of a name of at most shortLength characters that the
    /// reader's padding follows. Inline, and with SSE2 upper-cased sixteen
    /// bytes at a time, with fewer constants than a word's way (a label
    /// line runs it, where registers are scarce).
    [[gnu::always_inline]] static std::uint64_t shortWord(PaddedLine text, std::uint32_t length) {
#if defined(__SSE2__) && defined(__GNUC__) && defined(__x86_64__)
      const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data()));
      // Signed: the bytes above 127 are below 'a'.
      const __m128i lower = _mm_andnot_si128(_mm_cmpgt_epi8(block, _mm_set1_epi8('z')),
                                             _mm_cmpgt_epi8(block, _mm_set1_epi8('a' - 1)));
      const __m128i upper = _mm_sub_epi8(block, _mm_and_si128(lower, _mm_set1_epi8('a' - 'A')));
      return static_cast<std::uint64_t>(_mm_cvtsi128_si64(upper)) & text_words::keptMask(length, 0);
#else
      return upperCase(text_words::word(text.data(), length, 0));
#endif
    }
    /// asciiUpperCase of each byte of the word, eight at a time: per byte,
    /// bit 7 of (low seven bits + 128 - 'a') tells >= 'a', that of (low
    /// seven bits + 128 - 'z' - 1) tells > 'z'; no sum carries into the
    /// next byte.
    static std::uint64_t upperCase(std::uint64_t value) {
      constexpr std::uint64_t ones = 0x0101010101010101ull;
      constexpr std::uint64_t high = 0x8080808080808080ull;
      const std::uint64_t low = value & ~high;
      const std::uint64_t atLeastA = low + (0x80 - 'a') * ones;
      const std::uint64_t aboveZ = low + (0x80 - 'z' - 1) * ones;
      const std::uint64_t lowerCase = atLeastA & ~aboveZ & ~value & high;
      return value - (lowerCase >> 2);
    }

   private:
    std::uint64_t first_ = 0;
    std::uint64_t second_ = 0;
    std::uint64_t third_ = 0;
    std::uint32_t length_ = 0;
  };

  /// One pending reference. The references of a name form a list, newest
  /// first, through `older`; all of them lie in the arena in the order they
  /// were made, so that a reference costs no allocation of its own (nor, as
  /// a vector's would, copies and fresh pages as they grow).
  struct PendingNode {
    SymbolValue value;  ///< what lookupSymbol answers: kind PendingReference, the width
    std::uint32_t patchAddress;
    std::int32_t base;
    std::uint32_t fileIndex;
    std::uint32_t fileLine;
    std::uint32_t slot;   ///< the number of its name's slot; 0 once its label is defined
    std::uint32_t older;  ///< the number of the name's reference before it, 0 for none
  };
  /// One name: its first word, its definition (kind PendingReference while
  /// it has none), the number of its newest pending reference (its place in
  /// pending_ plus one, 0 for none) and its shape: its length, and for a
  /// name longer than a word the place of its other words in longWords_.
  /// 24 bytes: a large source has tens of thousands of them, and every page
  /// of them is a page fault.
  struct NameSlot {
    static constexpr unsigned lengthBits = 5;
    static_assert(maxNameLength < (1u << lengthBits), "a length fits in its bits");

    bool defined() const { return definition.kind != SymbolKind::PendingReference; }
    std::uint32_t length() const { return shape & ((1u << lengthBits) - 1); }
    std::uint32_t longWordsPlace() const { return shape >> lengthBits; }

    std::uint64_t first;
    SymbolValue definition;
    std::uint32_t newestPending;
    std::uint32_t shape;  ///< the length, and above its bits the place of the long words
  };
  static_assert(sizeof(NameSlot) == 24, "a slot takes three words");
  /// A name of one word: a slot holds it when its first word and its shape,
  /// the length alone, agree.
  struct ShortName {
    /// The name `text` of at most Name::shortLength characters.
    static ShortName of(std::string_view text) {
      const auto length = static_cast<std::uint32_t>(text.size());
      return {Name::upperCase(text_words::wordWithin(text.data(), length, 0)), length};
    }
    std::uint64_t first;
    std::uint32_t length;
    bool operator()(const NameSlot& slot) const {
      return slot.first == first && slot.shape == length;
    }
    std::uint64_t hash() const { return Name::hashOf(first, {}, length); }
  };
  /// Any name, for the searches out of line.
  struct AnyName {
    const SymbolTable& table;
    const Name& name;
    bool operator()(const NameSlot& slot) const { return table.holds(slot, name); }
    std::uint64_t hash() const { return name.hash(); }
  };
  bool holds(const NameSlot& slot, const Name& name) const {
    if (slot.first != name.first() || slot.length() != name.length()) return false;
    if (name.isShort()) return true;
    const LongWords& words = longWords_[slot.longWordsPlace()];
    return words.second == name.second() && words.third == name.third();
  }
  Name nameOf(const NameSlot& slot) const;

  /// What a search of the index finds: the number of the name's slot, or 0
  /// and the free place where the name would go; and the name's hash.
  struct Search {
    std::uint32_t number;
    std::size_t place;
    std::uint64_t hash;
  };
  /// The search of the index for a name whose hash is known: the groups
  /// from the hash's on, until one holds a slot that `holdsName` accepts or
  /// has a free place (names are never taken out, so the search ends
  /// there). Inline: every search and definition runs it.
  template <class HoldsName>
  [[gnu::always_inline]] Search probe(std::uint64_t hash, HoldsName holdsName) const {
    const std::uint32_t tag = tagOf(hash);
    for (std::size_t start = hash & groupStarts_;;
         start = (start + index_groups::width) & groupStarts_) {
      const index_groups::GroupMarks marks = index_groups::marksOf(control_ + start, tag);
      for (unsigned tagged = marks.tagged; tagged != 0; tagged &= tagged - 1) {
        const std::uint32_t number =
            numbers_[start + static_cast<std::size_t>(__builtin_ctz(tagged))];
        if (holdsName(slots_[number - 1])) {
          lastFound_ = number;
          return {number, 0, hash};
        }
      }
      const std::size_t free = index_groups::firstFree(marks.used);
      if (free != index_groups::width) return {0, start + free, hash};
    }
  }
  /// The search for a name (a ShortName or an AnyName), the last slot found
  /// tried first (then the hash is not set).
  template <class Wanted>
  Search find(const Wanted& wanted) const {
    if (lastFound_ != 0 && wanted(slots_[lastFound_ - 1])) return {lastFound_, 0, 0};
    return probe(wanted.hash(), wanted);
  }
  /// Makes a slot for a name that has none, at the free place the search
  /// gave, with its definition (kind PendingReference for none). Inline
  /// where the index and the slots' last block have room: every new name
  /// runs it, and calls nothing then.
  [[gnu::always_inline]] void addSlot(std::uint64_t first, std::uint32_t shape,
                                      const Search& search, SymbolKind kind, std::int32_t value) {
    const std::uint32_t names = names_;
    if (names >= capacity_ || slots_.full())
      return addSlotGrowing(first, shape, search, kind, value);
    slots_.emplaceInRoom(NameSlot{first, {kind, value}, 0, shape});
    names_ = names + 1;
    numbers_[search.place] = names + 1;
    // Last: for all the compiler knows, a byte's store may change any value.
    control_[search.place] = static_cast<std::uint8_t>(tagOf(search.hash));
  }
  /// addSlot where the index or the slots grow first.
  [[gnu::noinline]] void addSlotGrowing(std::uint64_t first, std::uint32_t shape,
                                        const Search& search, SymbolKind kind, std::int32_t value);
  /// addSlot for any name, its long words kept first.
  [[gnu::always_inline]] void addSlot(const Name& name, const Search& search, SymbolKind kind,
                                      std::int32_t value) {
    std::uint32_t shape = name.length();
    if (!name.isShort()) shape |= addLongWords(name) << NameSlot::lengthBits;
    addSlot(name.first(), shape, search, kind, value);
  }
  /// Keeps the long words of a name and answers their place.
  std::uint32_t addLongWords(const Name& name);
  /// A found slot defined unless it is already, its references taken away.
  bool defineFound(NameSlot& slot, SymbolKind kind, std::int32_t value,
                   std::vector<ResolvedReference>& resolved);
  /// defineName and defineNew for a name longer than a word. Out of line:
  /// most names are short.
  [[gnu::noinline]] bool defineLongName(const Name& name, SymbolKind kind, std::int32_t value,
                                        std::vector<ResolvedReference>& resolved);
  [[gnu::noinline]] bool defineNewLongName(const Name& name, SymbolKind kind, std::int32_t value);
  const SymbolValue* lookupSymbol(const Name& name) const;
  const SymbolValue* lookupShortName(const ShortName& name) const;
  /// What lookupSymbol answers for the slot of this number (0 for none).
  [[gnu::always_inline]] const SymbolValue* valueOf(std::uint32_t number) const {
    if (number == 0) return nullptr;
    const NameSlot& slot = slots_[number - 1];
    if (slot.defined()) return &slot.definition;
    if (slot.newestPending != 0) return &pending_[slot.newestPending - 1].value;
    return nullptr;
  }
  /// Enters a pending reference under the slot of this number.
  void addPendingTo(std::uint32_t number, const WaitingReference& reference);

  /// A hash's top seven bits are its tag; its low bits, with those below
  /// the group's width cleared, the first place of its group.
  static std::uint32_t tagOf(std::uint64_t hash) {
    return static_cast<std::uint32_t>(0x80 | hash >> 57);
  }
  void grow();
  /// Grows the index and answers the free place of the hash in it.
  std::size_t growFor(std::uint64_t hash);
  /// The first free place of the hash's groups.
  std::size_t freePlace(std::uint64_t hash) const;
  /// Takes the references waiting for the slot's name away, newest first.
  /// Out of line: most labels have none.
  [[gnu::noinline]] void takeWaiting(NameSlot& slot, std::vector<ResolvedReference>& resolved);

  /// The one group of an index that has no places yet: free, so that the
  /// first name finds a place there and grows the index (it is never
  /// written).
  alignas(index_groups::width) static const std::uint8_t noPlaces[index_groups::width];

  // Slots in the order their names first came up (entries never move), and
  // an open-addressing index of them by name: a control byte and a slot
  // number per place.
  SymbolArena arena_;  // first, so that it outlives the containers below
  ArenaBlocks<NameSlot> slots_{arena_};
  ArenaBlocks<LongWords> longWords_{arena_};
  ArenaBlocks<PendingNode> pending_{arena_};  // oldest first
  std::uint8_t* control_ = const_cast<std::uint8_t*>(noPlaces);
  std::uint32_t* numbers_ = nullptr;
  std::size_t groupStarts_ = 0;  // the places less one, the width's bits cleared
  unsigned placeBits_ = 0;       // 0 while there is no index
  std::uint32_t names_ = 0;      // the slots
  std::uint32_t capacity_ = 0;   // the names the index holds before it grows
  // The last slot found (0 for none): a reference that finds only pending
  // references of its name is entered under that name at once (addPending
  // after lookupSymbol), and find tries it first.
  mutable std::uint32_t lastFound_ = 0;
  mutable SymbolEntry unresolved_;  // what findUnresolved hands out
  std::function<std::size_t(std::size_t)> nameEstimate_;
};

}  // namespace quarnel
