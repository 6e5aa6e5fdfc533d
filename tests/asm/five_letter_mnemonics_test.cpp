#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "asm/five_letter_mnemonics.h"
#include "tests/asm/mnemonic_table_shape.h"
#include "tests/asm/test_support.h"

namespace quarnel {
namespace {

using testing::DigitsCase;
using testing::ErrorCase;
using testing::expectDigits;
using testing::expectErrors;

using testing::assembleStatement;

using testing::expectTableShape;

TEST(FiveLetterTables, HaveTheirShape) {
  expectTableShape(FiveLetterTable, 3, 101);
  EXPECT_EQ(FiveLetterForms.slotCount(), 102u);
  expectTableShape(ConstantArithmeticTable, 8, 7);
}

TEST(EncodeFiveLetterMnemonic, GivesTheDigitsOfEachInstruction) {
  // Field A has short digits of its own in the C, E and 8B groups; the other fields put a code
  // before the last digit: P 0, WP 1, XS 2, X 3, S 4, M 5, B 6, W 7. The comparisons add 8 to it,
  // so ?D<=C XS gives 9AF, with A = 2 + 8.
  const DigitsCase cases[] = {
      // C x / A a x, indices 0 to 15.
      {"A=A+B A", "C0"}, {"A=A+B P", "A00"}, {"A=A+B B", "A60"}, {"A=A+B W", "A70"},
      {"B=A+B M", "A58"}, {"D=D-1 A", "CF"}, {"D=D-1 XS", "A2F"},
      // E x / B a x, indices 16 to 31.
      {"A=A-B A", "E0"}, {"A=A-B WP", "B10"}, {"A=A+1 A", "E4"}, {"D=C-D A", "EF"}, {"D=C-D S", "B4F"},
      // 0EF x / 0E a x, indices 32 to 47.
      {"A=A&B A", "0EF0"}, {"A=A&B X", "0E30"}, {"A=A!B W", "0E78"}, {"C=D!C A", "0EFF"},
      {"C=D!C B", "0E6F"},
      // 8B x / 9 b x, indices 48 to 55.
      {"?A>=B A", "8B8"}, {"?A>=B P", "988"}, {"?A>=B W", "9F8"}, {"?D<=C A", "8BF"}, {"?D<=C XS", "9AF"},
      // A digit operand, indices 56 to 58.
      {"?HS=0 0", "830"}, {"?ST=0 #A", "86A"}, {"?ST=0 $b", "86B"}, {"?ST=1 15", "87F"},
      // No operand, indices 59 to 101; an operand given is ignored.
      {"RTNSC", "02"}, {"RTNSC XYZ", "02"}, {"RTNCC", "03"}, {"CLRST", "08"}, {"CSTEX", "0B"},
      {"P=P+1", "0C"}, {"P=P-1", "0D"},
      {"AR0EX", "120"}, {"AR1EX", "121"}, {"AR2EX", "122"}, {"AR3EX", "123"}, {"AR4EX", "124"},
      {"CR0EX", "128"}, {"CR1EX", "129"}, {"CR2EX", "12A"}, {"CR3EX", "12B"}, {"CR4EX", "12C"},
      {"AD0EX", "132"}, {"AD1EX", "133"}, {"CD0EX", "136"}, {"CD1EX", "137"}, {"D0=AS", "138"},
      {"D1=AS", "139"}, {"AD0XS", "13A"}, {"AD1XS", "13B"}, {"D0=CS", "13C"}, {"D1=CS", "13D"},
      {"CD0XS", "13E"}, {"CD1XS", "13F"},
      {"OUT=C", "801"}, {"C+P+1", "809"}, {"RESET", "80A"}, {"BUSCC", "80B"}, {"SREQ?", "80E"},
      {"?XM=0", "831"}, {"?SB=0", "832"}, {"?SR=0", "834"}, {"?MP=0", "838"},
      {"INTON", "8080"}, {"BUSCB", "8083"}, {"BUSCD", "808D"},
      {"APCEX", "81B6"}, {"CPCEX", "81B7"}, {"RTNNC", "500"}, {"RTNNC W", "500"},
  };
  for (const DigitsCase& c : cases) expectDigits(c);
}

TEST(EncodeConstantArithmetic, WritesTheConstantMinusOneAfterTheRegister) {
  // After 818 come the field (F for A), a digit for register and sign, and the constant less one:
  // D=D-9 W ends in 7, B, 8. One digit thus reaches 16, written F.
  const DigitsCase cases[] = {
      {"A=A+2 A", "818F01"}, {"A=A+5 A", "818F04"}, {"B=B+2 XS", "818211"}, {"C=C+9 P", "818028"},
      {"D=D+3 A", "818F32"}, {"A=A-7 B", "818686"}, {"D=D-9 W", "8187B8"},
      // Six letters: A=A+10 ... D=D-16, and hexadecimal constants.
      {"A=A+10 A", "818F09"}, {"C=C-16 W", "8187AF"}, {"D=D-16 A", "818FBF"}, {"B=B+#F S", "81841E"},
      {"A=A+$9 M", "818508"},
  };
  for (const DigitsCase& c : cases) expectDigits(c);
}

TEST(EncodeFiveLetterMnemonic, ReportsEachFailure) {
  // 1 is an unknown mnemonic, 6 a missing or wrong field (lower case counts as wrong), 2 an
  // operand that is no number, 4 a number outside 0 to 15.
  const ErrorCase cases[] = {
      {"A=A+B", {6}}, {"A=A+B a", {6}}, {"A=A&B wp", {6}}, {"?A>=B Q", {6}}, {"D=C-D", {6}},
      {"?HS=0 16", {4}}, {"?ST=1 -1", {4}}, {"?ST=0 X", {2}}, {"?ST=0", {2}}, {"?ST=1 1X", {2}},
      {"A=B+2 A", {1}}, {"XYZZY", {1}}, {"a=a+b A", {1}}, {"?A=BB A", {1}}, {"RTNS0", {1}},
  };
  for (const ErrorCase& c : cases) expectErrors(c);
}

TEST(EncodeConstantArithmetic, ReportsABadConstantAndThenABadField) {
  // A bad constant does not stop the field check: A=A+0 without a field gives 4, then 6.
  const ErrorCase cases[] = {
      {"A=A+0 A", {4}}, {"A=A+17 A", {4}}, {"A=A+X A", {2}}, {"A=A+#G W", {2}},
      {"A=A+0", {4, 6}}, {"B=B-X a", {2, 6}}, {"D=D-99 q", {4, 6}}, {"C=C+3 wp", {6}},
  };
  for (const ErrorCase& c : cases) expectErrors(c);
}

}  // namespace
}  // namespace quarnel
