#include "asm/syntax_classes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quarnel {
namespace {

// One letter per class, so that a row of the table reads under its line:
// p Plain, c Comment, r Remark, l Label, m Mnemonic, u UnknownMnemonic,
// n Number, h HexDigits, q Quoted, i Include, k Constant.
constexpr char classLetters[] = "pcrlmunhqik";
static_assert(sizeof classLetters - 1 == syntaxClassCount);

std::string lettersOf(std::string_view line) {
  std::vector<SyntaxClass> classes;
  classifyLine(line, classes);
  std::string letters;
  for (SyntaxClass c : classes) letters += classLetters[static_cast<std::size_t>(c)];
  return letters;
}

struct ClassCase {
  std::string line;
  std::string letters;
};

void expectClasses(const std::vector<ClassCase>& cases) {
  for (const ClassCase& c : cases) {
    ASSERT_EQ(c.line.size(), c.letters.size()) << "bad case: " << c.line;
    EXPECT_EQ(lettersOf(c.line), c.letters) << "line: \"" << c.line << '"';
  }
}

TEST(ClassifyLine, StatementsLabelsAndRemarks) {
  expectClasses({
      {"", ""},
      {" \t ", "ppp"},
      {"A=0 A", "mmmpp"},
      {"\tA=0\t \tA  remark  ", "pmmmpppprrrrrrrrrr"},
      {"RTN", "mmm"},
      {"RTN 5 and more", "mmmpnrrrrrrrrr"},
      {":LOOP", "lllll"},
      {":LOOP A=0 W", "lllllpmmmpp"},
      {"  :LOOP\tGOTO LOOP", "pplllllpmmmmppppp"},
      {"GOYES LOOP", "mmmmmppppp"},
      {"RTNYES", "mmmmmm"},
      {"?A=0 A", "mmmmpp"},
      {"P= 15", "mmpnn"},
      {"P= #A", "mmpnn"},
      {"D0=(5) $1234", "mmmmmmpnnnnn"},
      {"GOVLNG -3", "mmmmmmpnn"},
      {"A=A+16 A", "mmmmmmpp"},
      {"LAREL START", "mmmmmpppppp"},
      {"LAR START", "mmmpppppp"},
  });
}

TEST(ClassifyLine, UnknownMnemonicsAsTheDispatcherRefusesThem) {
  expectClasses({
      {"a=0 A", "uuupp"},
      {"P=5", "uuu"},
      {"X", "u"},
      {"ABCDEFGH W", "uuuuuuuupp"},
      {"GOYE LOOP", "uuuuppppp"},
      {"LAX 5", "uuupn"},
      {"A=A+#10 A", "uuuuuuupp"},
      {":A :B", "llpuu"},
  });
}

TEST(ClassifyLine, CommentsIncludingAStarAfterBlanks) {
  expectClasses({
      {"* remark", "cccccccc"},
      {"*remark", "ccccccc"},
      {"   * remark A=0", "pppcccccccccccc"},
      {"\t*", "pc"},
      {":LOOP * remark", "lllllpcccccccc"},
      {"A=0 *", "mmmpp"},
  });
}

TEST(ClassifyLine, NumbersAndDigitStringsByWhatTheStatementReads) {
  expectClasses({
      {"HEX 0123", "mmmphhhh"},
      {"HEX #0123", "mmmphhhhh"},
      {"HEX 0a", "mmmppp"},
      {"HE 0A", "mmphh"},  // the short table's lookup takes HE for HEX
      {"LC(4) $1F", "mmmmmphhh"},
      {"LA(2) ZZ", "mmmmmppp"},
      {"NUL 255", "mmmpnnn"},
      {"NUL COUNT", "mmmpppppp"},
      {"A=0 A", "mmmpp"},
      {"GOTO 100", "mmmmpnnn"},
      {"P= +7", "mmpnn"},
      {"P= 1x", "mmppp"},
  });
}

TEST(ClassifyLine, QuotedTokensKeepTheirBlanksAndQuotes) {
  expectClasses({
      {"ASC \"AB CD\"", "mmmpqqqqqqq"},
      {"ASC \"AB CD\"EF", "mmmpqqqqqqqrr"},
      {"ASC \"ABC", "mmmpqqqq"},
      {"ASC \"\"", "mmmpqq"},
      {"ASC \"a\tb\" rest", "mmmpqqqqqrrrrr"},
      {"LC(8) \"HELLO\"", "mmmmmpqqqqqqq"},
      {"\"AB CD\"EF", "uuuuuuupp"},
  });
}

TEST(ClassifyLine, IncludesAndConstants) {
  expectClasses({
      {"[LIB", "iiii"},
      {"[LIB.TXT ignored words", "iiiiiiiiprrrrrrrrrrrrr"},
      {"[[OBJ.COD 10", "iiiiiiiiipnn"},
      {"[[OBJ.COD $A", "iiiiiiiiipnn"},
      {"[[OBJ.COD #A", "iiiiiiiiippp"},  // no "#" rule for the offset
      {"=TEN 10", "kkkkpnn"},
      {"=MASK #1F", "kkkkkpnnn"},
      {"=NEG -$10 remark", "kkkkpnnnnrrrrrrr"},
      {"=X Y", "kkpp"},
      {":L =X 1", "llpkkpn"},
  });
}

TEST(ClassifyLine, ALineIsCutAfter255Characters) {
  // The reader keeps 255 characters of a line; what lies beyond is never read.
  const std::string head = "ASC " + std::string(248, 'x');  // 252 bytes, the operand runs on
  const std::string line = head + "yyyyyy REST";
  const std::string expected = "mmmp" + std::string(251, 'p') + std::string(line.size() - 255, 'r');
  EXPECT_EQ(lettersOf(line), expected);

  const std::string comment = "*" + std::string(300, '-');
  EXPECT_EQ(lettersOf(comment), "c" + std::string(254, 'c') + std::string(46, 'r'));

  // The cut counts characters: a UTF-8 sequence is one, and is never split.
  const std::string accented = "*" + std::string(253, 'a') + "\xC3\xA9" + "zz";
  EXPECT_EQ(lettersOf(accented), std::string(256, 'c') + "rr");
  std::string wide = "ASC ";
  for (int i = 0; i < 300; ++i) wide += "\xC3\xA9";
  EXPECT_EQ(lettersOf(wide), "mmmp" + std::string(2 * 251, 'p') + std::string(2 * 49, 'r'));
}

TEST(ClassifyLine, CarriageReturnStartsAStatementAndCharacter26EndsTheText) {
  expectClasses({
      {"RTN\rA=0 A", "mmmpmmmpp"},
      {"* x\rXYZ", "cccpuuu"},
      {"RTN\x1A"
       "A=0 A",
       "mmmrrrrrr"},
      {"\x1A", "r"},
  });
}

TEST(ClassifyLine, ClassesDependOnTheLineAlone) {
  // GOYES is known whatever came before; a line classified twice gives the
  // same answer (the checker's cache changes nothing).
  EXPECT_EQ(lettersOf("GOYES L"), "mmmmmpp");
  EXPECT_EQ(lettersOf("ZZZ"), "uuu");
  EXPECT_EQ(lettersOf("ZZZ"), "uuu");
  EXPECT_EQ(lettersOf("GOYES L"), "mmmmmpp");
}

}  // namespace
}  // namespace quarnel
