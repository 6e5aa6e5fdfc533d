#include "asm/mnemonic_lookup.h"

namespace quarnel {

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
  for (std::size_t place = placeOf(key);; place = (place + 1) & mask_) {
    Place& entry = places_[place];
    if (entry.key == key) return;  // an earlier occurrence wins
    if (entry.key == 0) {
      entry = {key, index};
      return;
    }
  }
}

int MnemonicLookup::searchRows(std::string_view mnemonic) const {
  return mnemonic.empty() ? -1 : mnemonicIndex(table_, mnemonic);
}

}  // namespace quarnel
