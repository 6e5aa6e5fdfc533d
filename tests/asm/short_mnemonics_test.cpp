#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "asm/short_mnemonic_table.h"
#include "tests/asm/mnemonic_table_shape.h"
#include "tests/asm/test_support.h"

namespace quarnel {
namespace {

using testing::DigitsCase;
using testing::ErrorCase;
using testing::expectDigits;
using testing::expectErrors;

using testing::assembleStatement;
using testing::LineRunner;

TEST(ShortMnemonicTable, RowsHoldElevenSlotsOfFourCharactersUpToDsr) {
  testing::expectTableShape(ShortMnemonicTable, 11, 4, {11, 11, 9}, 30);
  EXPECT_EQ(mnemonicIndex(ShortMnemonicTable, "DSR"), 30);
  EXPECT_EQ(mnemonicIndex(ShortMnemonicTable, "C=D"), 22);
  EXPECT_EQ(ShortMnemonicForms.slotCount(), 31u);
}

// Field codes run from 0 for P to 7 for W. ASR M has code 5, and 5 + 8 is D, which gives BD4.
TEST(ShortMnemonic, StatementsGiveTheirDigits) {
  const DigitsCase cases[] = {
      // No operand; whatever follows is not looked at.
      {"RSI", "80810"},
      {"RTN", "01"},
      {"RTN #ZZ", "01"},
      {"RTI", "0F"},
      // A two-character mnemonic takes the first slot that contains it.
      {"RT", "01"},
      {"SI", "80810"},
      {"C= 5", "80C5"},
      {"A= A", "D0"},
      {"SL A", "F0"},
      // One-digit operand.
      {"P= 0", "20"},
      {"P= 15", "2F"},
      {"P= #A", "2A"},
      {"P= $f", "2F"},
      {"?P# 0", "880"},
      {"?P= 3", "893"},
      {"P=C 7", "80D7"},
      {"C=P 15", "80CF"},
      // Register group: D + digit for field A, A + field code + 8 + digit otherwise.
      {"A=0 A", "D0"},
      {"A=0 P", "A80"},
      {"A=0 WP", "A90"},
      {"A=0 XS", "AA0"},
      {"A=0 X", "AB0"},
      {"A=0 S", "AC0"},
      {"A=0 M", "AD0"},
      {"A=0 B", "AE0"},
      {"A=0 W", "AF0"},
      {"B=0 S", "AC1"},
      {"D=C X", "AB7"},
      {"A=C M", "ADA"},
      {"C=D A", "DB"},
      {"C=D XS", "AAB"},
      // Shift group: F + digit for field A, B + field code + 8 + digit otherwise.
      {"ASL A", "F0"},
      {"ASL WP", "B90"},
      {"BSL P", "B81"},
      {"ASR M", "BD4"},
      {"DSR A", "F7"},
      {"DSR W", "BF7"},
      // Data directives.
      {"HEX #0123", "0123"},
      {"HEX $0123", "0123"},
      {"HEX 0123", "0123"},
      {"HEX FEDCBA9876543210", "FEDCBA9876543210"},
      {"ASC \"AB\"", "1424"},
      {"ASC AB", "1424"},
      {"ASC \"A B\"", "140224"},
      {"ASC \"\"", ""},
      {"ASC \"" + std::string(127, 'a') + "\"", [] {
         std::string digits;
         for (int i = 0; i < 127; ++i) digits += "16";
         return digits;
       }()},
      {"NUL 0", ""},
      {"NUL 3", "000"},
      {"NUL #10", std::string(16, '0')},
      {"NUL 255", std::string(255, '0')},
      {"NUL -5", ""},
  };
  for (const DigitsCase& c : cases) expectDigits(c);
}

// The mnemonic ends at a blank, so P=5 is looked up as one unknown word and gives error 1. A
// missing operand gives the error of its own kind: 6 where a field is wanted, 2 where a number or
// hexadecimal digits are.
TEST(ShortMnemonic, FaultyStatementsReportTheirError) {
  const ErrorCase cases[] = {
      {"a=0 A", {1}},
      {"rtn", {1}},
      {"ABC", {1}},
      {"XY", {1}},
      {"P=5", {1}},
      {"P= 16", {4}},
      {"P= -1", {4}},
      {"P= 256", {4}},
      {"P=", {2}},
      {"P= 1X", {2}},
      {"?P# 16", {4}},
      {"C=P TEN", {2}},
      {"A=0", {6}},
      {"A=0 a", {6}},
      {"C=D AB", {6}},
      {"ASL Q", {6}},
      {"HEX 0a", {2}},
      {"HEX", {2}},
      {"HEX #", {2}},
      {"HEX $$1", {2}},
      {"HEX 12G", {2}},
      {"ASC \"" + std::string(128, 'a') + "\"", {10}},
      {"NUL 256", {2}},
      {"NUL", {2}},
      {"NUL X", {2}},
  };
  for (const ErrorCase& c : cases) expectErrors(c);
}

// A constant is found whatever the case of its letters. A label is refused with error 4 and emits
// nothing.
TEST(ShortMnemonic, NulCountsMayBeConstantsButNotLabels) {
  LineRunner runner;
  runner.line("=FOUR 4");
  EXPECT_EQ(runner.line("NUL FOUR"), "0000");
  EXPECT_EQ(runner.line("NUL four"), "0000");
  runner.line(":HERE");
  EXPECT_EQ(runner.line("NUL HERE"), "");
  EXPECT_EQ(runner.errors(), std::vector<int>{4});
}

TEST(ShortMnemonic, PointerTestsWaitForATestReturn) {
  // The bare ?P is found inside a longer mnemonic and must set the flag too. Each line gets its
  // own runner, so no flag is carried over.
  for (const char* line : {"?P= 3", "?P# 0", "?P 1"}) {
    LineRunner runner;
    runner.line(line);
    EXPECT_TRUE(runner.run.awaitingTestReturn) << line;
  }
  LineRunner runner;
  runner.line("P= 3");
  EXPECT_FALSE(runner.run.awaitingTestReturn);
}

TEST(ShortMnemonic, ClearAndReturnGiveTheirLengthAndTheGoldenObject) {
  LineRunner runner;
  runner.line("A=0 A");
  runner.line("RTN");
  // The run starts at 26, and D0 and 01 add two digits each.
  EXPECT_EQ(runner.run.locationCounter(), 30);

  const testing::SourceRun run = testing::assembleSource("A=0 A\nRTN\n");
  EXPECT_EQ(run.outcome, RunOutcome::Succeeded);
  ASSERT_TRUE(run.objectExists);
  // The digits D001 pack low nibble first into 0D 10. Against the object of an empty source, 50
  // has become 90: its high digit grew by the four digits emitted.
  EXPECT_EQ(testing::hexBytes(run.object), "48 50 48 50 34 38 2D 4D CC 2D 90 00 00 0D 10");
}

}  // namespace
}  // namespace quarnel
