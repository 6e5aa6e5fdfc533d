#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "asm/seven_letter_mnemonics.h"
#include "asm/six_letter_mnemonics.h"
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
using testing::expectTableShape;

TEST(SixAndSevenLetterTables, HaveTheirShape) {
  expectTableShape(SixLetterTable, 7, 62);
  EXPECT_EQ(SixLetterForms.slotCount(), 63u);
  expectTableShape(SevenLetterTable, 7, 13);
  EXPECT_EQ(SevenLetterForms.slotCount(), 14u);
}

TEST(EncodeSixLetterMnemonic, GivesTheDigitsOfEachInstruction) {
  const DigitsCase cases[] = {
      // Pointer loads, indices 0 to 5: the low 2, 4 or 5 digits of the value.
      {"D0=(2) #1F", "19F1"}, {"D0=(2) #123", "1932"}, {"D0=(2) -1", "19FF"}, {"D0=(4) #1234", "1A4321"},
      {"D0=(5) 0", "1B00000"}, {"D1=(2) 255", "1DFF"}, {"D1=(4) $abcd", "1EDCBA"},
      {"D1=(5) #12345", "1F54321"}, {"D1=(5) #123456", "1F65432"},
      // Negations, 6 to 9.
      {"A=-A-1 A", "FC"}, {"A=-A-1 P", "B8C"}, {"B=-B-1 B", "BED"}, {"D=-D-1 A", "FF"}, {"D=-D-1 W", "BFF"},
      // Shifts right by one bit, 10 to 13.
      {"ASRB.F A", "819F0"}, {"ASRB.F B", "81960"}, {"DSRB.F A", "819F3"}, {"DSRB.F W", "81973"},
      // Moves from the scratch registers, 14 to 23.
      {"A=R0.F A", "81AF10"}, {"A=R3.F W", "81A713"}, {"A=R4.F B", "81A614"}, {"C=R0.F XS", "81A218"},
      {"C=R4.F A", "81AF1C"},
      // Moves to the scratch registers, 24 to 33.
      {"R0=A.F A", "81AF00"}, {"R4=A.F M", "81A504"}, {"R0=C.F A", "81AF08"}, {"R4=C.F W", "81A70C"},
      // Memory transfers, 34 to 41: field A, field B, another field, a count.
      {"DAT0=A A", "140"}, {"DAT0=A B", "148"}, {"DAT0=A XS", "1502"}, {"DAT0=A 5", "1584"},
      {"DAT0=A 16", "158F"}, {"DAT0=A #3", "1582"}, {"DAT1=C P", "1550"}, {"C=DAT1 A", "147"},
      {"C=DAT1 B", "14F"}, {"C=DAT1 W", "1577"}, {"C=DAT1 1", "15F0"},
      // Pointer increments and decrements, 42 to 45.
      {"D0=D0+ 1", "160"}, {"D0=D0+ 16", "16F"}, {"D1=D1+ 8", "177"}, {"D0=D0- 2", "181"},
      {"D1=D1- 1", "1C0"}, {"D1=D1- #10", "1CF"},
      // Bit set and clear, 46 to 49.
      {"ABIT=0 0", "80840"}, {"ABIT=1 15", "8085F"}, {"CBIT=0 #A", "8088A"}, {"CBIT=1 7", "80897"},
      // No operand, 50 to 62; an operand given is ignored.
      {"RTNSXM", "00"}, {"RTNSXM XYZ", "00"}, {"SETHEX", "04"}, {"SETDEC", "05"}, {"RSTK=C", "06"},
      {"C=RSTK", "07"}, {"OUT=CS", "800"}, {"UNCNFG", "804"}, {"CONFIG", "805"}, {"SHUTDN", "807"},
      {"PC=(A)", "808C"}, {"PC=(C)", "808E"}, {"INTOFF", "808F"}, {"CLRHST", "82F"}, {"CLRHST W", "82F"},
  };
  for (const DigitsCase& c : cases) expectDigits(c);
}

TEST(EncodeSevenLetterMnemonic, GivesTheDigitsOfEachInstruction) {
  const DigitsCase cases[] = {
      {"?ABIT=0 0", "80860"}, {"?ABIT=1 15", "8087F"}, {"?CBIT=0 3", "808A3"}, {"?CBIT=1 11", "808BB"},
      {"AR0EX.F A", "81AF20"}, {"AR0EX.F W", "81A720"}, {"AR2EX.F XS", "81A222"}, {"AR4EX.F A", "81AF24"},
      {"CR0EX.F A", "81AF28"}, {"CR4EX.F A", "81AF2C"}, {"CR4EX.F B", "81A62C"},
  };
  for (const DigitsCase& c : cases) expectDigits(c);
}

TEST(EncodePointerLoad, TakesTheValueOfAConstantButNotOfALabel) {
  LineRunner runner;
  EXPECT_EQ(runner.line("=ADDR #1234"), "");
  EXPECT_EQ(runner.line("D0=(4) ADDR"), "1A4321");
  EXPECT_EQ(runner.line("D1=(2) addr"), "1D43");
  EXPECT_TRUE(runner.errors().empty());
  runner.line(":HERE D0=(4) HERE");
  EXPECT_EQ(runner.errors(), std::vector<int>{4});
}

TEST(EncodeSixAndSevenLetterMnemonics, ReportEachFailure) {
  const ErrorCase cases[] = {
      // Memory transfers read anything but a field name as a count.
      {"DAT1=C", {2}}, {"DAT1=C a", {2}}, {"DAT1=C 0", {4}}, {"DAT1=C 17", {4}},
      {"D0=D0+", {2}}, {"D0=D0+ 0", {4}}, {"D1=D1- 17", {4}},
      {"ABIT=0 16", {4}}, {"CBIT=1 -1", {4}}, {"ABIT=1 X", {2}},
      {"D0=(2)", {2}}, {"D0=(5) XYZ", {2}}, {"D0=(4) 1X", {2}},
      {"A=-A-1", {6}}, {"A=R0.F wp", {6}}, {"ASRB.F Q", {6}},
      // Not in the rows: constant arithmetic for six letters, unknown for seven.
      {"ZZZZZZ", {1}}, {"d0=(2) 1", {1}}, {"Q=Q+10 A", {1}}, {"A=A+#10 A", {1}},
      {"A=A+17 A", {4}}, {"A=A+99 a", {4, 6}},
      {"?ABIT=0 16", {4}}, {"?CBIT=1", {2}}, {"AR0EX.F", {6}}, {"CR4EX.F x", {6}},
      {"AR5EX.F A", {1}}, {"?ABIT=2 1", {1}}, {"ar0ex.f A", {1}},
  };
  for (const ErrorCase& c : cases) expectErrors(c);
}

TEST(RunAssembly, WritesTheLongMnemonicsIntoTheObject) {
  const testing::SourceRun result = testing::assembleSource(
      "* five, six and seven letters\n"
      ":START A=A+B W\n"
      "\tC=C-16 A\n"
      "\tD0=(5) #12345\n"
      "\tAR0EX.F W\n"
      "\tRTNSXM\n");
  EXPECT_EQ(result.outcome, RunOutcome::Succeeded);
  ASSERT_TRUE(result.objectExists);
  // Header, prolog, length 29, then A70 818FAF 1B54321 81A720 00.
  EXPECT_EQ(testing::hexBytes(result.object),
            "48 50 48 50 34 38 2D 4D CC 2D D0 01 00 7A 80 81 AF 1F 5B 34 12 18 7A 02 00");
}

}  // namespace
}  // namespace quarnel
