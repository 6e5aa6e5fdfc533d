#include <gtest/gtest.h>

#include <set>

#include "asm/address_loads.h"
#include "tests/asm/placed_statement.h"
#include "tests/asm/test_support.h"

namespace quarnel {
namespace {

using testing::assembleStatement;
using testing::expectPlaced;
using testing::LineRunner;

TEST(AddressLoadNames, FourFiveLetterSlotsEachFollowedByABlank) {
  ASSERT_EQ(AddressLoadNames.size(), 24u);
  ASSERT_EQ(AddressLoadTable.rowCount, 1u);
  EXPECT_EQ(AddressLoadTable.slotWidth, 6u);
  EXPECT_EQ(AddressLoadTable.slotsPerRow, 4u);
  std::set<std::string_view> names;
  for (std::size_t slot = 0; slot < AddressLoadTable.slotsPerRow; ++slot) {
    // A slot is five letters and a blank: slot 2 starts at position 12 and has its blank at 17.
    const std::string_view name = AddressLoadNames.substr(slot * 6, 5);
    EXPECT_EQ(name.find(' '), std::string_view::npos) << name;
    EXPECT_EQ(AddressLoadNames[slot * 6 + 5], ' ') << slot;
    // Positions 1, 7, 13 and 19 give the indexes 0 to 3.
    EXPECT_EQ(AddressLoadNames.find(name) + 1, slot * 6 + 1) << name;
    EXPECT_EQ(mnemonicIndex(AddressLoadTable, name), static_cast<int>(slot)) << name;
    names.insert(name);
  }
  EXPECT_EQ(names.size(), 4u);
  EXPECT_EQ(mnemonicIndex(AddressLoadTable, "LCABS"), 3);
}

TEST(EncodeAddressLoad, LoadsTheOffsetOrTheAbsoluteAddressOfALabel) {
  // The last five digits are the distance to the label modulo 16^5, least significant digit first.
  // From 0x100 to 0x150 LAREL gives 0x50, written 05000, and LCABS counts from 0x10A, so 0x46
  // becomes 64000. A negative distance wraps: LAABS to its own address is -8, that is FFFF8,
  // written 8FFFF.
  expectPlaced({
      // L = 100, X = 150: LAREL and LCREL count from L, LAABS from L+8,
      // LCABS from L+10.
      {"LAREL X", 0x100, 0x150, "80824" "05000", {}},
      {"LCREL X", 0x100, 0x150, "34" "05000", {}},
      {"LAABS X", 0x100, 0x150, "200681B580824" "84000" "CA07", {}},
      {"LCABS X", 0x100, 0x150, "20DE0681B580824" "64000" "CA07DE", {}},
      // Backward, to the statement itself.
      {"LAREL X", 0x100, 0x100, "80824" "00000", {}},
      {"LCREL X", 0x100, 0x100, "34" "00000", {}},
      {"LAABS X", 0x100, 0x100, "200681B580824" "8FFFF" "CA07", {}},
      {"LCABS X", 0x100, 0x100, "20DE0681B580824" "6FFFF" "CA07DE", {}},
      // Five digits reach further than the image: the farthest labels it holds.
      {"LAREL X", 26, 50000, "80824" "633C0", {}},
      {"LCABS X", 49000, 26, "20DE0681B580824" "8A04F" "CA07DE", {}},
      // A mnemonic that begins one of the names stands for the first such name.
      {"L X", 0x100, 0x150, "80824" "05000", {}},
      {"LA X", 0x100, 0x150, "80824" "05000", {}},
      {"LAR X", 0x100, 0x150, "80824" "05000", {}},
      {"LARE X", 0x100, 0x150, "80824" "05000", {}},
      {"LC X", 0x100, 0x150, "34" "05000", {}},
      {"LCR X", 0x100, 0x150, "34" "05000", {}},
      {"LAA X", 0x100, 0x150, "200681B580824" "84000" "CA07", {}},
      {"LCA X", 0x100, 0x150, "20DE0681B580824" "64000" "CA07DE", {}},
      {"LCAB X", 0x100, 0x150, "20DE0681B580824" "64000" "CA07DE", {}},
  });
}

TEST(EncodeAddressLoad, AForwardLoadLeavesQuestionMarksUntilItsLabelComes) {
  LineRunner runner;
  EXPECT_EQ(runner.line("LCABS DATA"), "20DE0681B580824?????CA07DE");
  EXPECT_EQ(runner.line("LAREL DATA"), "80824?????");
  EXPECT_EQ(runner.line(":DATA"), "");
  EXPECT_TRUE(runner.errors().empty());
  // LCABS at 26 counts from 36 to 62; LAREL at 52 from 52.
  EXPECT_EQ(runner.run.image().digits().substr(26),
            "20DE0681B580824" "A1000" "CA07DE"
            "80824" "A0000");
}

TEST(EncodeLoadConstant, LoadsHexadecimalAndQuotedOperands) {
  struct Case { const char* statement; const char* digits; };
  // A number is cut or padded at its high end: LC(2) #12345 keeps 54, and LC(4) $ABC ends in a 0.
  // Quoted text keeps the order of its characters, each written low digit first, so A (0x41) gives
  // 14, and it is filled up with blanks (02).
  const Case cases[] = {
      // Prefix, count - 1, the loaded digits least significant first.
      {"LA(5) #12345", "8082" "4" "54321"},
      {"LC(2) #12345", "3" "1" "54"},
      {"LC(4) 10", "3" "3" "0100"},
      {"LC(4) $ABC", "3" "3" "CBA0"},
      {"LA(1) F", "8082" "0" "F"},
      {"LA(16) 0123456789ABCDEF", "8082" "F" "FEDCBA9876543210"},
      {"LC(16) 123456789ABCDEF01", "3" "F" "0FEDCBA987654321"},  // only the first 16 digits count
      {"LA(#A) 1", "8082" "9" "1000000000"},
      {"LA($A) 1", "8082" "9" "1000000000"},
      {"LA($a) 1", "8082" "9" "1000000000"},
      {"LC(4) \"AB\"", "3" "3" "1424"},
      {"LC(6) \"AB\"", "3" "5" "142402"},
      {"LC(4) \"A B\"", "3" "3" "1402"},
      {"LC(16) \"ABCDEFGHIJ\"", "3" "F" "1424344454647484"},  // at most 8 characters
      {"LC(16) \"\"", "3" "F" "0202020202020202"},
      {"LA(3) \"\"", "8082" "2" "020"},
      {"LA(2) \"Z", "8082" "1" "A5"},  // the closing quote is supplied by the scanner
      {"LA(5) #12345 remark", "8082" "4" "54321"},
  };
  for (const Case& c : cases) {
    const testing::StatementResult result = assembleStatement(c.statement);
    EXPECT_TRUE(result.errors.empty()) << c.statement;
    EXPECT_EQ(result.digits, c.digits) << c.statement;
  }
}

TEST(EncodeAddressLoad, Failures) {
  struct Case { std::vector<const char*> lines; std::vector<int> errors; };
  // A malformed name or count bracket gives 1, a count outside 1 to 16 gives 4, and a count or
  // operand that cannot be read gives 2. Lower-case digits are refused in the operand, although
  // the count $a is accepted above.
  const Case cases[] = {
      {{"LB 1"}, {1}},
      {{"LX(5) 1"}, {1}},
      {{"LREL X"}, {1}},
      {{"LABS X"}, {1}},
      {{"LARELX X"}, {1}},
      {{"LA(5 1"}, {1}},
      {{"LA() 1"}, {1}},
      {{"LA(5)X 1"}, {1}},
      {{"LA(0) 1"}, {4}},
      {{"LA(17) 1"}, {4}},
      {{"LA(256) 1"}, {4}},
      {{"LA(-1) 1"}, {4}},
      {{"LA(X) 1"}, {2}},
      {{"LA(5) ff"}, {2}},
      {{"LA(5) 1G"}, {2}},
      {{"LA(5)"}, {2}},
      {{"LA(5) #"}, {2}},
      {{"LC(5) $$1"}, {2}},
      {{"LA(0) ff"}, {4, 2}},  // a bad count and a bad operand: two errors
      {{"LAREL"}, {7}},
      {{"LAREL 5"}, {7}},
      {{"=TEN 10", "LCREL TEN"}, {3}},
  };
  for (const Case& c : cases) {
    // A new runner for each case keeps names and errors from reaching the next one.
    LineRunner runner;
    for (const char* line : c.lines) runner.line(line);
    // The errors of the whole case are compared, in order, so a preparing line such as =TEN 10
    // must give none.
    EXPECT_EQ(runner.errors(), c.errors) << c.lines.back();
  }
}

}  // namespace
}  // namespace quarnel
