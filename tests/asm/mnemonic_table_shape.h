#pragma once

// A check of an encoder's table of mnemonic rows against its layout.

#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "asm/mnemonic_table.h"

namespace quarnel::testing {

/// Every row holds `slotCounts[row]` slots of `slotWidth` characters (the
/// mnemonic's non-blank characters, then one blank); the table's index step
/// is `slotsPerRow`; each slot's text is found at its own index (so no
/// mnemonic occurs twice); the last slot has the index `lastIndex`.
inline void expectTableShape(const MnemonicTable& table, std::size_t slotsPerRow, std::size_t slotWidth,
                             const std::vector<std::size_t>& slotCounts, int lastIndex) {
  EXPECT_EQ(table.slotsPerRow, slotsPerRow);
  EXPECT_EQ(table.slotWidth, slotWidth);
  ASSERT_EQ(table.rowCount, slotCounts.size());
  std::set<std::string> seen;
  int index = -1;
  for (std::size_t row = 0; row < table.rowCount; ++row) {
    const std::string text(table.rows[row]);
    ASSERT_EQ(text.size(), slotCounts[row] * slotWidth) << "row " << row << ": \"" << text << '"';
    for (std::size_t slot = 0; slot < slotCounts[row]; ++slot) {
      const std::string mnemonic = text.substr(slot * slotWidth, slotWidth - 1);
      EXPECT_EQ(text[slot * slotWidth + slotWidth - 1], ' ') << "row " << row << " slot " << slot;
      EXPECT_EQ(mnemonic.find(' '), std::string::npos) << "row " << row << " slot " << slot;
      EXPECT_TRUE(seen.insert(mnemonic).second) << "twice: " << mnemonic;
      index = static_cast<int>(row * slotsPerRow + slot);
      EXPECT_EQ(mnemonicIndex(table, mnemonic), index) << mnemonic;
    }
  }
  EXPECT_EQ(index, lastIndex);
}

/// The same for a table whose rows are all full except the last, which holds
/// `lastRowSlots` slots.
inline void expectTableShape(const MnemonicTable& table, std::size_t lastRowSlots, int lastIndex) {
  std::vector<std::size_t> slotCounts(table.rowCount, table.slotsPerRow);
  if (!slotCounts.empty()) slotCounts.back() = lastRowSlots;
  expectTableShape(table, table.slotsPerRow, table.slotWidth, slotCounts, lastIndex);
}

}  // namespace quarnel::testing
