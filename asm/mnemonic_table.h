#pragma once

#include <cstddef>
#include <string_view>

namespace quarnel {

/// An encoder's rows of fixed-width slots (a mnemonic, then one blank).
struct MnemonicTable {
  const std::string_view* rows;
  std::size_t rowCount;
  std::size_t slotsPerRow;  ///< slots of a full row: the index step per row
  std::size_t slotWidth;    ///< mnemonic length + 1
};

/// The mnemonic's index: searched as a substring of each row in turn, the
/// first row that contains it and the first occurrence in that row count;
/// index = row * slotsPerRow + position / slotWidth, the position counted
/// from 1. -1 when no row contains it (or the mnemonic is empty).
int mnemonicIndex(const MnemonicTable& table, std::string_view mnemonic);

}  // namespace quarnel
