#include "asm/mnemonic_lookup.h"

namespace quarnel {
namespace {

std::size_t placeOf(std::uint64_t key, std::size_t mask) {
  return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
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
      for (std::size_t length = 1; length <= maxKeyLength && start + length <= text.size();
           ++length) {
        std::uint64_t key = 0;
        if (!packKey(text.substr(start, length), key)) break;
        visit(key, static_cast<int>(row * table_.slotsPerRow + (start + 1) / table_.slotWidth));
      }
    }
  }
}

bool MnemonicLookup::packKey(std::string_view text, std::uint64_t& key) {
  if (text.empty() || text.size() > maxKeyLength) return false;
  key = static_cast<std::uint64_t>(text.size()) << 56;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ') return false;
    key |= static_cast<std::uint64_t>(static_cast<unsigned char>(text[i])) << (8 * i);
  }
  return true;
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
