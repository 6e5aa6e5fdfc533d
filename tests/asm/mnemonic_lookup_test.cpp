#include "asm/mnemonic_lookup.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "asm/address_loads.h"
#include "asm/five_letter_mnemonics.h"
#include "asm/four_letter_table.h"
#include "asm/seven_letter_mnemonics.h"
#include "asm/short_mnemonic_table.h"
#include "asm/six_letter_mnemonics.h"

namespace quarnel {
namespace {

// Every text of up to nine characters taken from a row (blanks, the row's
// ends and pieces longer than the index holds included), and the same
// texts with a byte changed: the index built by the compiler must answer
// each as the row search does.
void expectAnswersAsTheRowSearch(const MnemonicTable& table, const MnemonicLookup& lookup) {
  for (std::size_t row = 0; row < table.rowCount; ++row) {
    const std::string_view text = table.rows[row];
    for (std::size_t start = 0; start < text.size(); ++start) {
      for (std::size_t length = 1; length <= 9 && start + length <= text.size(); ++length) {
        std::string piece(text.substr(start, length));
        EXPECT_EQ(lookup.indexOf(piece), mnemonicIndex(table, piece)) << '"' << piece << '"';
        piece.back() = piece.back() == 'Z' ? '0' : 'Z';
        EXPECT_EQ(lookup.indexOf(piece), mnemonicIndex(table, piece)) << '"' << piece << '"';
      }
    }
  }
  EXPECT_EQ(lookup.indexOf(""), -1);
  EXPECT_EQ(lookup.indexOf(std::string_view("A\0", 2)),
            mnemonicIndex(table, std::string_view("A\0", 2)));
}

TEST(MnemonicLookup, EveryTableAnswersAsItsRowSearch) {
  expectAnswersAsTheRowSearch(ShortMnemonicTable, mnemonicLookup<ShortMnemonicTable>);
  expectAnswersAsTheRowSearch(FourLetterTable, mnemonicLookup<FourLetterTable>);
  expectAnswersAsTheRowSearch(FiveLetterTable, mnemonicLookup<FiveLetterTable>);
  expectAnswersAsTheRowSearch(ConstantArithmeticTable, mnemonicLookup<ConstantArithmeticTable>);
  expectAnswersAsTheRowSearch(SixLetterTable, mnemonicLookup<SixLetterTable>);
  expectAnswersAsTheRowSearch(SevenLetterTable, mnemonicLookup<SevenLetterTable>);
  expectAnswersAsTheRowSearch(AddressLoadTable, mnemonicLookup<AddressLoadTable>);
}

}  // namespace
}  // namespace quarnel
