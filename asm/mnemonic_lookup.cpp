#include "asm/mnemonic_lookup.h"

#include <cstring>

namespace quarnel {
namespace {

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr bool littleEndian = true;
#else
constexpr bool littleEndian = false;
#endif

template <class Word>
std::uint64_t load(const char* at) {
  Word word = 0;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// As MnemonicLookup::maxKeyLength.
constexpr std::size_t maxPieceLength = 7;

std::size_t placeOf(std::uint64_t key, std::size_t mask) {
  return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
}

// The text's bytes and its length in one number, as the index keeps its
// pieces; false when it does not fit or holds a blank. Inlined into indexOf,
// which runs for nearly every statement.
[[gnu::always_inline]] inline bool packKey(std::string_view text, std::uint64_t& key) {
  const std::size_t size = text.size();
  if (size == 0 || size > maxPieceLength) return false;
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

}  // namespace

MnemonicLookup::MnemonicLookup(const MnemonicTable& table) : table_(table) {
  // The pieces are counted first: the index is sized to them (a bound taken
  // from the rows' lengths made it several times larger, and every page of
  // it is a page fault of a short run).
  std::size_t pieces = 0;
  forEachPiece([&](std::uint64_t, int) { ++pieces; });
  std::size_t size = 16;
  while (size < 2 * pieces) size *= 2;
  places_.assign(size, Place{});
  mask_ = size - 1;
  forEachPiece([&](std::uint64_t key, int index) { insert(key, index); });
}

template <class Visit>
void MnemonicLookup::forEachPiece(Visit visit) const {
  // Rows in order and positions from the left, so that the first entry of a
  // piece is the first occurrence the row search finds.
  for (std::size_t row = 0; row < table_.rowCount; ++row) {
    const std::string_view text = table_.rows[row];
    for (std::size_t start = 0; start < text.size(); ++start) {
      // The pieces from one start grow by a byte each: their bytes are
      // added to one number rather than packed anew for every length.
      const int index = static_cast<int>(row * table_.slotsPerRow + (start + 1) / table_.slotWidth);
      std::uint64_t bytes = 0;
      for (std::size_t length = 1; length <= maxKeyLength && start + length <= text.size();
           ++length) {
        const char c = text[start + length - 1];
        if (c == ' ') break;
        bytes |= static_cast<std::uint64_t>(static_cast<unsigned char>(c)) << (8 * (length - 1));
        visit(bytes | static_cast<std::uint64_t>(length) << 56, index);
      }
    }
  }
}

void MnemonicLookup::insert(std::uint64_t key, int index) {
  for (std::size_t place = placeOf(key, mask_);; place = (place + 1) & mask_) {
    Place& entry = places_[place];
    if (entry.key == key) return;  // an earlier occurrence wins
    if (entry.key == 0) {
      entry = {key, index};
      return;
    }
  }
}

int MnemonicLookup::indexOf(std::string_view mnemonic) const {
  std::uint64_t key = 0;
  if (!packKey(mnemonic, key)) {
    // The empty text is never found; a longer one or one with a blank is
    // left to the row search.
    return mnemonic.empty() ? -1 : mnemonicIndex(table_, mnemonic);
  }
  for (std::size_t place = placeOf(key, mask_);; place = (place + 1) & mask_) {
    const Place& entry = places_[place];
    if (entry.key == key) return entry.index;
    if (entry.key == 0) return -1;
  }
}

}  // namespace quarnel
