#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "asm/mnemonic_table.h"

namespace quarnel {

/// mnemonicIndex of one table, answered from a hash index instead of a
/// search of the rows: every piece of a row without a blank (at most seven
/// characters, which covers every mnemonic of every table) is entered once,
/// with the index the row search gives it. A text that the index cannot hold
/// (longer than seven characters, or with a blank) goes to the row search, so
/// the answers are always those of mnemonicIndex.
class MnemonicLookup {
 public:
  explicit MnemonicLookup(const MnemonicTable& table);

  /// The same as mnemonicIndex(table, mnemonic). Inline: it runs for
  /// nearly every statement.
  int indexOf(std::string_view mnemonic) const {
    std::uint64_t key = 0;
    // The empty text is never found; a longer one or one with a blank is
    // left to the row search.
    if (!packKey(mnemonic, key)) return searchRows(mnemonic);
    for (std::size_t place = placeOf(key);; place = (place + 1) & mask_) {
      const Place& entry = places_[place];
      if (entry.key == key) return entry.index;
      if (entry.key == 0) return -1;
    }
  }

 private:
  static constexpr std::size_t maxKeyLength = 7;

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

  std::size_t placeOf(std::uint64_t key) const {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask_;
  }
  /// mnemonicIndex itself, for a text the index does not hold.
  int searchRows(std::string_view mnemonic) const;
  void insert(std::uint64_t key, int index);
  /// Calls visit(key, index) for every piece of the rows, in search order.
  template <class Visit>
  void forEachPiece(Visit visit) const;

  /// A key and its index side by side: a hit reads one cache line.
  struct Place {
    std::uint64_t key = 0;  // 0 for a free place (no key is 0: its length is not)
    int index = -1;
  };

  const MnemonicTable& table_;
  std::vector<Place> places_;
  std::size_t mask_ = 0;
};

}  // namespace quarnel
