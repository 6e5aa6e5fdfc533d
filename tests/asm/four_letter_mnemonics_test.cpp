#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "asm/four_letter_table.h"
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

/// Emits `count` zero digits through NUL statements of at most 255 each.
void pad(LineRunner& runner, int count) {
  // The last line takes the remainder: 300 becomes NUL 255 and NUL 45. A count of 0 emits nothing.
  for (; count > 0; count -= 255) runner.line("NUL " + std::to_string(count < 255 ? count : 255));
}

/// The digits of the image from `address`, `count` of them.
std::string digitsAt(const LineRunner& runner, std::size_t address, std::size_t count) {
  return std::string(runner.run.image().digits().substr(address, count));
}

TEST(FourLetterTable, RowsHoldElevenSlotsOfFiveCharactersUpToNop5) {
  testing::expectTableShape(FourLetterTable, 11, 5, {11, 11, 11, 11, 11, 11, 11, 11, 5}, 92);
  EXPECT_EQ(mnemonicIndex(FourLetterTable, "NOP5"), 92);
  EXPECT_EQ(FourLetterForms.slotCount(), 93u);
}

TEST(FourLetterMnemonic, StatementsGiveTheirDigits) {
  const DigitsCase cases[] = {
      // Equality tests: 8A + digit for field A, 9 + field code + digit otherwise.
      {"?A=B A", "8A0"},
      {"?A=B P", "900"},
      {"?A=B WP", "910"},
      {"?A=B B", "960"},
      {"?A=B W", "970"},
      {"?B=C XS", "921"},
      {"?A#B M", "954"},
      {"?D#C A", "8A7"},
      {"?A=0 S", "948"},
      {"?D#0 A", "8AF"},
      {"?D#0 XS", "92F"},
      // Order tests: 8B + digit for field A, 9 + field code + 8 + digit otherwise.
      {"?A>B A", "8B0"},
      {"?A>B P", "980"},
      {"?A>B W", "9F0"},
      {"?C<A X", "9B6"},
      {"?D<C A", "8B7"},
      {"?D<C B", "9E7"},
      // Exchanges and negations.
      {"ABEX A", "DC"},
      {"ABEX W", "AFC"},
      {"CAEX B", "AEE"},
      {"DCEX A", "DF"},
      {"DCEX P", "A8F"},
      {"A=-A A", "F8"},
      {"A=-A X", "BB8"},
      {"D=-D A", "FB"},
      {"D=-D S", "BCB"},
      // One-digit operand.
      {"CPEX 0", "80F0"},
      {"CPEX 15", "80FF"},
      {"HS=0 $a", "82A"},
      {"ST=0 3", "843"},
      {"ST=1 #B", "85B"},
      // No operand; whatever follows is not looked at.
      {"R0=A", "100"},
      {"R4=A", "104"},
      {"R0=C", "108"},
      {"R4=C", "10C"},
      {"A=R0", "110"},
      {"A=R4", "114"},
      {"C=R0", "118"},
      {"C=R4", "11C"},
      {"D0=A", "130"},
      {"D1=A", "131"},
      {"D0=C", "134"},
      {"D1=C", "135"},
      {"D1=C W", "135"},
      {"A=IN", "802"},
      {"C=IN", "803"},
      {"C=ID", "806"},
      {"ASLC", "810"},
      {"DSRC", "817"},
      {"ASRB", "81C"},
      {"DSRB", "81F"},
      {"XM=0", "821"},
      {"SB=0", "822"},
      {"SR=0", "824"},
      {"MP=0", "828"},
      {"PC=A", "81B2"},
      {"PC=C", "81B3"},
      {"A=PC", "81B4"},
      {"C=PC", "81B5"},
      {"C=ST", "09"},
      {"ST=C", "0A"},
      {"RTNC", "400"},
      {"NOP3", "420"},
      {"NOP4", "6300"},
      {"NOP5", "64000"},
      {"NOP5 X", "64000"},
  };
  for (const DigitsCase& c : cases) expectDigits(c);
}

TEST(FourLetterMnemonic, FaultyStatementsReportTheirError) {
  // 1 is an unknown mnemonic, 6 a bad field, 2 an operand that is no number, 4 a number out of
  // range, and 7 a reference whose operand is not a label name.
  const ErrorCase cases[] = {
      {"ABCD", {1}},
      {"rel2 L", {1}},
      {"?A=b A", {1}},
      {"nop3", {1}},
      {"?A=B a", {6}},
      {"?A=B", {6}},
      {"?D<C XX", {6}},
      {"ABEX Q", {6}},
      {"A=-A w", {6}},
      {"CPEX X", {2}},
      {"HS=0", {2}},
      {"ST=0 16", {4}},
      {"ST=1 -1", {4}},
      {"REL2 #100", {7}},
      {"REL3 1X", {7}},
      {"REL4", {7}},
  };
  for (const ErrorCase& c : cases) expectErrors(c);
}

TEST(FourLetterMnemonic, RegisterTestsWaitForATestReturn) {
  for (const char* line : {"?A=B A", "?D#0 XS", "?D<C B"}) {
    LineRunner runner;
    runner.line(line);
    EXPECT_TRUE(runner.run.awaitingTestReturn()) << line;
  }
}

TEST(FourLetterMnemonic, RelativeReferencesCountFromTheirOwnDigits) {
  LineRunner runner;
  // Forward: placeholders now, the distance once the label comes.
  EXPECT_EQ(runner.line("REL2 AHEAD"), "??");
  pad(runner, 14);
  runner.line(":AHEAD");
  EXPECT_EQ(digitsAt(runner, 26, 2), "01");
  EXPECT_EQ(runner.line("REL4 later"), "????");
  pad(runner, 5);
  runner.line(":LATER");
  EXPECT_EQ(digitsAt(runner, 42, 4), "9000");
  // Backward, and to the label on the statement's own line.
  pad(runner, 10);
  EXPECT_EQ(runner.line("REL3 LATER"), "6FF");
  EXPECT_EQ(runner.line(":HERE REL5 HERE"), "00000");
  EXPECT_TRUE(runner.errors().empty());
  EXPECT_EQ(runner.run.symbols().lookupSymbol("AHEAD")->value, 42);
}

TEST(FourLetterMnemonic, RelativeReferencesStopAtTheLimitsOfTheirWidth) {
  struct Limit {
    int width;
    int distance;
    std::string digits;  ///< backward distance digits; empty when too long
  };
  // A distance of -127 in two digits is 256 - 127 = 129, hexadecimal 81, stored as 18. -128 would
  // fit the digits too but is refused, so the limits are the same both ways.
  const Limit limits[] = {
      {2, 127, "18"}, {2, 128, ""}, {3, 2047, "108"}, {3, 2048, ""}, {4, 32767, "1008"}, {4, 32768, ""},
  };
  for (const Limit& limit : limits) {
    const std::string rel = "REL" + std::to_string(limit.width);
    LineRunner backward;
    backward.line(":BACK");
    pad(backward, limit.distance);
    EXPECT_EQ(backward.line(rel + " BACK"), limit.digits) << rel << " back " << limit.distance;
    EXPECT_EQ(backward.errors(), limit.digits.empty() ? std::vector<int>{5} : std::vector<int>{})
        << rel << " back " << limit.distance;

    LineRunner forward;
    forward.line(rel + " AHEAD");
    // The reference's own digits count in the distance, so the padding is shorter by its width.
    pad(forward, limit.distance - limit.width);
    forward.line(":AHEAD");
    EXPECT_EQ(forward.errors(), limit.digits.empty() ? std::vector<int>{5} : std::vector<int>{})
        << rel << " ahead " << limit.distance;
    // Forward digits are the plain distance, low digit first: 127 gives F7. A reference that is
    // too long has none to compare.
    if (!limit.digits.empty()) {
      EXPECT_EQ(digitsAt(forward, 26, static_cast<std::size_t>(limit.width)),
                formatAddress5(limit.distance).substr(0, static_cast<std::size_t>(limit.width)))
          << rel << " ahead " << limit.distance;
    }
  }
}

TEST(FourLetterMnemonic, RelativeReferenceToAConstantIsANameAlreadyUsed) {
  LineRunner runner;
  runner.line("=K 5");
  // K exists but is a constant, not a label, so the statement gives no digits and error 3.
  EXPECT_EQ(runner.line("REL2 K"), "");
  EXPECT_EQ(runner.errors(), std::vector<int>{3});
}

}  // namespace
}  // namespace quarnel
