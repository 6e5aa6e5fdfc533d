#pragma once

#include <cstddef>
#include <cstdint>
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

  /// The same as mnemonicIndex(table, mnemonic).
  int indexOf(std::string_view mnemonic) const;

 private:
  static constexpr std::size_t maxKeyLength = 7;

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
