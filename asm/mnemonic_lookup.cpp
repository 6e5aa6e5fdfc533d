#include "asm/mnemonic_lookup.h"

namespace quarnel {
namespace {

std::size_t placeOf(std::uint64_t key, std::size_t mask) {
  return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
}

}  // namespace

MnemonicLookup::MnemonicLookup(const MnemonicTable& table) : table_(table) {
  std::size_t pieces = 0;
  for (std::size_t row = 0; row < table.rowCount; ++row)
    pieces += table.rows[row].size() * maxKeyLength;
  std::size_t size = 16;
  while (size < 2 * pieces) size *= 2;
  keys_.assign(size, 0);
  indexes_.assign(size, -1);
  mask_ = size - 1;
  // Rows in order and positions from the left, so that the first entry of a
  // piece is the first occurrence the row search finds.
  for (std::size_t row = 0; row < table.rowCount; ++row) {
    const std::string_view text = table.rows[row];
    for (std::size_t start = 0; start < text.size(); ++start) {
      for (std::size_t length = 1; length <= maxKeyLength && start + length <= text.size();
           ++length) {
        std::uint64_t key = 0;
        if (!packKey(text.substr(start, length), key)) break;
        insert(key, static_cast<int>(row * table.slotsPerRow + (start + 1) / table.slotWidth));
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
    if (keys_[place] == key) return;  // an earlier occurrence wins
    if (keys_[place] == 0) {
      keys_[place] = key;
      indexes_[place] = index;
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
    if (keys_[place] == key) return indexes_[place];
    if (keys_[place] == 0) return -1;
  }
}

}  // namespace quarnel
