/*
 * Finds a mnemonic's index by linear substring search.
 */
#include "asm/mnemonic_table.h"

namespace quarnel {

int mnemonicIndex(const MnemonicTable& table, std::string_view mnemonic) {
  if (mnemonic.empty()) return -1;
  for (std::size_t row = 0; row < table.rowCount; ++row) {
    const std::size_t found = table.rows[row].find(mnemonic);
    if (found == std::string_view::npos) continue;
    // With slotWidth 4 and slotsPerRow 10, offset 8 in row 1 gives 10 + 9 / 4 = 12.
    const std::size_t position = found + 1;
    return static_cast<int>(row * table.slotsPerRow + position / table.slotWidth);
  }
  return -1;
}

}  // namespace quarnel
