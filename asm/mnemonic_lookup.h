#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "asm/mnemonic_table.h"

namespace quarnel {

/// The pieces of a table's rows as its hash index keeps them: a piece's
/// bytes and its length in one number. Free functions ahead of the class,
/// so that the compiler may run them while it builds an index.
namespace mnemonic_pieces {

inline constexpr std::size_t maxLength = 7;

/// Calls visit(key, index) for every piece of the rows, in search order.
template <class Visit>
constexpr void forEach(const MnemonicTable& table, Visit visit) {
  // Rows in order and positions from the left, so that the first entry of
  // a piece is the first occurrence the row search finds.
  for (std::size_t row = 0; row < table.rowCount; ++row) {
    const std::string_view text = table.rows[row];
    for (std::size_t start = 0; start < text.size(); ++start) {
      // The pieces from one start grow by a byte each: their bytes are
      // added to one number rather than packed anew for every length.
      const int index = static_cast<int>(row * table.slotsPerRow + (start + 1) / table.slotWidth);
      std::uint64_t bytes = 0;
      for (std::size_t length = 1; length <= maxLength && start + length <= text.size(); ++length) {
        const char c = text[start + length - 1];
        if (c == ' ') break;
        bytes |= static_cast<std::uint64_t>(static_cast<unsigned char>(c)) << (8 * (length - 1));
        visit(bytes | static_cast<std::uint64_t>(length) << 56, index);
      }
    }
  }
}

/// The first place of a key in an index of mask + 1 places.
constexpr std::size_t placeOf(std::uint64_t key, std::size_t mask) {
  return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
}

}  // namespace mnemonic_pieces

/// mnemonicIndex of one table, answered from a hash index instead of a
/// search of the rows: every piece of a row without a blank (at most seven
/// characters, which covers every mnemonic of every table) is entered once,
/// with the index the row search gives it. A text that the index cannot hold
/// (longer than seven characters, or with a blank) goes to the row search, so
/// the answers are always those of mnemonicIndex.
///
/// The compiler builds the index (mnemonicLookup below): it is constant data
/// of the program, whose pages come from the file as they are read, rather
/// than memory that every run would fill, page fault by page fault.
class MnemonicLookup {
 public:
  /// A key and its index side by side: a hit reads one cache line.
  struct Place {
    std::uint64_t key = 0;  // 0 for a free place (no key is 0: its length is not)
    int index = -1;
  };

  /// The places of the table's index: a power of two of them, at least
  /// twice as many as the pieces.
  template <std::size_t size>
  static constexpr std::array<Place, size> placesOf(const MnemonicTable& table) {
    std::array<Place, size> places{};
    mnemonic_pieces::forEach(table, [&places](std::uint64_t key, int index) {
      for (std::size_t place = mnemonic_pieces::placeOf(key, size - 1);;
           place = (place + 1) & (size - 1)) {
        Place& entry = places[place];
        if (entry.key == key) return;  // an earlier occurrence wins
        if (entry.key == 0) {
          entry.key = key;
          entry.index = index;
          return;
        }
      }
    });
    return places;
  }
  /// How many places the table's index has.
  static constexpr std::size_t sizeOf(const MnemonicTable& table) {
    std::size_t pieces = 0;
    mnemonic_pieces::forEach(table, [&pieces](std::uint64_t, int) { ++pieces; });
    std::size_t size = 16;
    while (size < 2 * pieces) size *= 2;
    return size;
  }

  template <std::size_t size>
  constexpr MnemonicLookup(const MnemonicTable& table, const std::array<Place, size>& places)
      : table_(table), places_(places.data()), mask_(size - 1) {}

  /// The same as mnemonicIndex(table, mnemonic). Inline: it runs for
  /// nearly every statement.
  int indexOf(std::string_view mnemonic) const {
    std::uint64_t key = 0;
    // The empty text is never found; a longer one or one with a blank is
    // left to the row search.
    if (!packKey(mnemonic, key)) return searchRows(mnemonic);
    for (std::size_t place = mnemonic_pieces::placeOf(key, mask_);; place = (place + 1) & mask_) {
      const Place& entry = places_[place];
      if (entry.key == key) return entry.index;
      if (entry.key == 0) return -1;
    }
  }

 private:
  static constexpr std::size_t maxKeyLength = mnemonic_pieces::maxLength;

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  static constexpr bool littleEndian = true;
#else
  static constexpr bool littleEndian = false;
#endif

  template <class Word>
  static std::uint64_t load(const char* at) {
    Word word = 0;
    std::memcpy(&word, at, sizeof word);
    return word;
  }

  // The text's bytes and its length in one number, as the index keeps its
  // pieces; false when it does not fit or holds a blank. Inlined into indexOf,
  // which runs for nearly every statement.
  [[gnu::always_inline]] static bool packKey(std::string_view text, std::uint64_t& key) {
    const std::size_t size = text.size();
    if (size == 0 || size > maxKeyLength) return false;
    const char* const p = text.data();
    std::uint64_t bytes = 0;
    if constexpr (littleEndian) {
      // Two loads that overlap in the middle cover one to seven bytes without a
      // loop; the bytes they share are the same, so or-ing them is exact.
      if (size >= 4) {
        bytes = load<std::uint32_t>(p) | load<std::uint32_t>(p + size - 4) << (8 * (size - 4));
      } else if (size >= 2) {
        bytes = load<std::uint16_t>(p) | load<std::uint16_t>(p + size - 2) << (8 * (size - 2));
      } else {
        bytes = static_cast<unsigned char>(p[0]);
      }
    } else {
      for (std::size_t i = 0; i < size; ++i) {
        bytes |= static_cast<std::uint64_t>(static_cast<unsigned char>(p[i])) << (8 * i);
      }
    }
    // A blank (a piece never holds one) is a zero byte of bytes ^ blanks; the
    // bytes above the text are 0 there, so they count as no blank.
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7Full;
    const std::uint64_t x = bytes ^ 0x2020202020202020ull;
    if (~(((x & low7) + low7) | x) & ~low7) return false;
    key = bytes | static_cast<std::uint64_t>(size) << 56;
    return true;
  }

  /// mnemonicIndex itself, for a text the index does not hold.
  int searchRows(std::string_view mnemonic) const;
  const MnemonicTable& table_;
  const Place* places_;
  std::size_t mask_;
};

/// The index of a table, built by the compiler.
template <const MnemonicTable& table>
inline constexpr std::array<MnemonicLookup::Place, MnemonicLookup::sizeOf(table)>
    mnemonicLookupPlaces = MnemonicLookup::placesOf<MnemonicLookup::sizeOf(table)>(table);
template <const MnemonicTable& table>
inline constexpr MnemonicLookup mnemonicLookup{table, mnemonicLookupPlaces<table>};

}  // namespace quarnel
