#include <gtest/gtest.h>

#include <set>

#include "asm/jumps.h"
#include "asm/nibble_image.h"
#include "tests/asm/placed_statement.h"
#include "tests/asm/test_support.h"

namespace quarnel {
namespace {

using testing::expectPlaced;
using testing::LineRunner;

TEST(JumpTables, HoldEightEntriesInTheirOrder) {
  EXPECT_EQ(JumpMnemonics.size(), JumpForms.size());
  std::set<std::string_view> distinct;
  for (std::size_t i = 0; i < JumpMnemonics.size(); ++i) {
    EXPECT_FALSE(JumpMnemonics[i].empty()) << i;
    EXPECT_LE(JumpMnemonics[i].size(), maxJumpMnemonicLength) << JumpMnemonics[i];
    EXPECT_EQ(JumpMnemonics[i].substr(0, 2), "GO") << JumpMnemonics[i];
    EXPECT_FALSE(JumpForms[i].digits.empty()) << i;
    EXPECT_EQ(JumpForms[i].digits.find_first_not_of("0123456789ABCDEF"), std::string_view::npos);
    distinct.insert(JumpMnemonics[i]);
  }
  EXPECT_EQ(distinct.size(), JumpMnemonics.size());
  EXPECT_EQ(JumpMnemonics[7], "GOSBVL");
  EXPECT_EQ(JumpForms[7].digits, "8F");
}

// For L = 100 and X = 150, GOTO counts 150 - 101 = 4F, giving 6F40, and GOSUB 150 - 104 = 4C,
// giving 7C40. Negative distances are in two's complement: -127 is 81, written 18. The ranges are
// symmetric, so -128 is refused although two digits could hold it. The backward cases start at 900
// or 8101 to keep X above zero at the far limit.
TEST(EncodeJump, RelativeJumpsBackwardForwardAndAtTheLimitsOfTheirRanges) {
  // Addresses in hexadecimal as in a listing. The jumps count from their first
  // offset digit (L+1, or L+2 for GOLONG), the calls from the return address.
  expectPlaced({
      // The worked example: L = 100, X = 150.
      {"GOTO X", 0x100, 0x150, "6F40", {}},
      {"GOSUB X", 0x100, 0x150, "7C40", {}},
      {"GOSUBL X", 0x100, 0x150, "8EA400", {}},
      {"GOLONG X", 0x100, 0x150, "8CE400", {}},
      {"GOC X", 0x100, 0x150, "4F4", {}},
      {"GONC X", 0x100, 0x150, "5F4", {}},
      // A jump to its own statement.
      {"GOTO X", 0x100, 0x100, "6FFF", {}},
      {"GOC X", 0x100, 0x100, "4FF", {}},
      {"GOLONG X", 0x100, 0x100, "8CEFFF", {}},
      {"GOSUB X", 0x100, 0x100, "7CFF", {}},
      {"GOSUBL X", 0x100, 0x100, "8EAFFF", {}},
      // GOC and GONC: -127 ... 127 from L+1.
      {"GOC X", 0x100, 0x101 - 127, "418", {}},
      {"GOC X", 0x100, 0x101 - 128, "", {5}},
      {"GOC X", 0x100, 0x101 + 127, "4F7", {}},
      {"GOC X", 0x100, 0x101 + 128, "", {5}},
      {"GONC X", 0x100, 0x101 - 127, "518", {}},
      {"GONC X", 0x100, 0x101 + 128, "", {5}},
      // GOTO: -2047 ... 2047 from L+1.
      {"GOTO X", 0x900, 0x901 - 2047, "6108", {}},
      {"GOTO X", 0x900, 0x901 - 2048, "", {5}},
      {"GOTO X", 0x100, 0x101 + 2047, "6FF7", {}},
      {"GOTO X", 0x100, 0x101 + 2048, "", {5}},
      // GOLONG: -32767 ... 32767 from L+2.
      {"GOLONG X", 0x8101, 0x8103 - 32767, "8C1008", {}},
      {"GOLONG X", 0x8101, 0x8103 - 32768, "", {5}},
      {"GOLONG X", 0x100, 0x102 + 32767, "8CFFF7", {}},
      {"GOLONG X", 0x100, 0x102 + 32768, "", {5}},
      // GOSUB: -2047 ... 2047 from L+4.
      {"GOSUB X", 0x900, 0x904 - 2047, "7108", {}},
      {"GOSUB X", 0x900, 0x904 - 2048, "", {5}},
      {"GOSUB X", 0x100, 0x104 + 2047, "7FF7", {}},
      {"GOSUB X", 0x100, 0x104 + 2048, "", {5}},
      // GOSUBL: -32767 ... 32767 from L+6.
      {"GOSUBL X", 0x8101, 0x8107 - 32767, "8E1008", {}},
      {"GOSUBL X", 0x8101, 0x8107 - 32768, "", {5}},
      {"GOSUBL X", 0x100, 0x106 + 32767, "8EFFF7", {}},
      {"GOSUBL X", 0x100, 0x106 + 32768, "", {5}},
      // The label is upper-cased.
      {"GOTO x", 0x100, 0x150, "6F40", {}},
  });
}

TEST(EncodeJump, AForwardJumpLeavesQuestionMarksUntilItsLabelComes) {
  LineRunner runner;
  EXPECT_EQ(runner.line("GOSUB LATER"), "7???");
  EXPECT_EQ(runner.line("GOTO LATER"), "6???");
  EXPECT_EQ(runner.line(":LATER GOLONG LATER"), "8CEFFF");
  EXPECT_TRUE(runner.errors().empty());
  // GOSUB at 26 counts from 30 to 34, GOTO at 30 from 31.
  EXPECT_EQ(runner.run.image().digits().substr(26), "74006300" "8CEFFF");
}

// Five digits are kept and higher bits dropped without an error: 1048576 is 2 to the power 20 and
// becomes 00000, and -1 becomes FFFFF. 74565 is 12345 in hexadecimal.
TEST(EncodeJump, AbsoluteJumpsTakeTheLowTwentyBitsOfAValue) {
  struct Case { const char* statement; const char* digits; };
  const Case cases[] = {
      {"GOVLNG #12345", "8D54321"},
      {"GOVLNG $12345", "8D54321"},
      {"GOSBVL 74565", "8F54321"},
      {"GOVLNG -1", "8DFFFFF"},
      {"GOSBVL 1048576", "8F00000"},
      {"GOSBVL $FFFFFFFF", "8FFFFFF"},
      {"GOVLNG ENTRY", "8D54321"},  // an EQU constant
      {"GOVLNG entry", "8D54321"},
  };
  for (const Case& c : cases) {
    LineRunner runner;
    runner.line("=ENTRY #12345");
    EXPECT_EQ(runner.line(c.statement), c.digits) << c.statement;
    EXPECT_TRUE(runner.errors().empty()) << c.statement;
  }
}

// The number tells which check refused the line: 1 the mnemonic, 7 the form of a label name, 3 a
// constant where a label is needed, 4 a label where a value is needed, 2 a value that is missing,
// malformed or unknown.
TEST(EncodeJump, Failures) {
  struct Case { std::vector<const char*> lines; std::vector<int> errors; };
  const Case cases[] = {
      {{"GO X"}, {1}},
      {{"G X"}, {1}},
      {{"GOTOX X"}, {1}},
      {{"goto X"}, {1}},
      {{"GOTOLONGER X"}, {1}},
      {{"GOYES X"}, {1}},  // no test before it
      {{"RTNYES"}, {1}},
      {{"GOTO"}, {7}},  // a relative jump needs a label name
      {{"GOTO #100"}, {7}},
      {{"GOC 5"}, {7}},
      {{"=TEN 10", "GOTO TEN"}, {3}},
      {{":HERE", "GOVLNG HERE"}, {4}},
      {{"GOSUB LATER", "GOSBVL LATER"}, {4}},  // a pending reference is no value either
      {{"GOVLNG UNKNOWN"}, {2}},
      {{"GOVLNG"}, {2}},
      {{"GOVLNG #12G"}, {2}},
  };
  for (const Case& c : cases) {
    LineRunner runner;
    for (const char* line : c.lines) runner.line(line);
    EXPECT_EQ(runner.errors(), c.errors) << c.lines.back();
  }
}

// GOYES counts from its own first digit: 127 is 7F, written F7. A GOYES to itself gives 00, the
// same digits as RTNYES, which ignores both its operand and the place of X.
TEST(EncodeTestReturn, GoyesCountsFromItsOwnDigitsAndRtnyesGivesZeros) {
  expectPlaced({
      {"GOYES X", 0x100, 0x100, "00", {}, true},
      {"GOYES X", 0x100, 0x100 + 127, "F7", {}, true},
      {"GOYES X", 0x100, 0x100 + 128, "", {5}, true},
      {"GOYES X", 0x100, 0x100 - 127, "18", {}, true},
      {"GOYES X", 0x100, 0x100 - 128, "", {5}, true},
      {"RTNYES X", 0x100, 0x100, "00", {}, true},
      {"RTNYES", 0x100, 0x150, "00", {}, true},
  });
}

TEST(EncodeTestReturn, TheWaitOutlastsCommentsAndLabelsAndEndsWithTheNextStatement) {
  LineRunner runner;
  runner.run.setAwaitingTestReturn(true);
  EXPECT_EQ(runner.line(""), "");
  EXPECT_EQ(runner.line("* remark"), "");
  EXPECT_EQ(runner.line(":THERE"), "");
  EXPECT_EQ(runner.line(":AGAIN * remark"), "");
  EXPECT_TRUE(runner.run.awaitingTestReturn());
  EXPECT_EQ(runner.line("GOYES THERE"), "00");
  EXPECT_FALSE(runner.run.awaitingTestReturn());
  // Without a test before it GOYES is just an unknown jump.
  runner.line("GOYES THERE");
  EXPECT_EQ(runner.errors(), std::vector<int>{1});
}

TEST(EncodeTestReturn, AnyOtherStatementAfterATestIsError9) {
  for (const char* line : {"GOTO X", "LAREL X", "LA(1) 5", "=TEN 10", "[NOWHERE", "[[NOWHERE 0", "goyes X",
                           "GOYES2 X", "RTNYESS"}) {
    LineRunner runner;
    runner.run.setAwaitingTestReturn(true);
    runner.line(line);
    EXPECT_EQ(runner.errors(), std::vector<int>{9}) << line;
    EXPECT_FALSE(runner.run.awaitingTestReturn()) << line;
    EXPECT_EQ(runner.run.symbols().lookupSymbol("TEN"), nullptr) << line;
  }
}

TEST(EncodeTestReturn, GoyesRefusesTheNamesAJumpRefuses) {
  struct Case { const char* operand; int error; };
  const Case cases[] = {{"", 7}, {"#12", 7}, {"TEN", 3}};
  for (const Case& c : cases) {
    LineRunner runner;
    runner.line("=TEN 10");
    runner.run.setAwaitingTestReturn(true);
    runner.line(std::string("GOYES ") + c.operand);
    EXPECT_EQ(runner.errors(), std::vector<int>{c.error}) << c.operand;
  }
}

TEST(EncodeTestReturn, AForwardGoyesIsPatchedWhenItsLabelComes) {
  LineRunner runner;
  runner.run.setAwaitingTestReturn(true);
  EXPECT_EQ(runner.line("GOYES OUT"), "??");
  EXPECT_EQ(runner.line("GOTO OUT"), "6???");
  EXPECT_EQ(runner.line(":OUT"), "");
  EXPECT_TRUE(runner.errors().empty());
  EXPECT_EQ(runner.run.image().digits().substr(26), "60" "6300");
}

}  // namespace
}  // namespace quarnel
