#include "asm/symbols.h"

#include <gtest/gtest.h>

#include "asm/source_text.h"
#include "asm/statement.h"
#include "tests/asm/test_support.h"

namespace quarnel {
namespace {

using testing::LineRunner;

// Resolves `label` as a reference of the given width whose digits stand at
// the location counter and count from it, as REL2..REL5 do, and emits them.
std::string reference(LineRunner& runner, const std::string& label, int width) {
  const std::uint16_t here = runner.run.locationCounter();
  StatementResult result;
  resolveReference(label, width, here, here, StatementContext{runner.run.symbols(), here}, result);
  applyStatementResult(runner.run, result);
  runner.run.emitDigits(result.digits);
  return std::string(result.digits.view());
}

TEST(Symbols, LabelNamesIgnoreCaseAndCannotBeDefinedTwice) {
  LineRunner runner;
  runner.line(":loop");
  runner.line(":LOOP");
  EXPECT_EQ(runner.errors(), std::vector<int>{3});
}

TEST(Symbols, NamesMustStartWithALetterAndHoldAtMost20Characters) {
  struct Case {
    std::string line;
    std::vector<int> errors;
  };
  // The length limit is tried on both sides, 20 characters taken and 21 refused, and a leading
  // digit or an overlong name gives error 7 for labels and constants alike.
  const Case cases[] = {
      {":1X", {7}},
      {"=9A 1", {7}},
      {":" + std::string(20, 'L'), {}},
      {":" + std::string(21, 'L'), {7}},
      {"=" + std::string(21, 'C') + " 1", {7}},
  };
  for (const Case& c : cases) {
    LineRunner runner;
    runner.line(c.line);
    EXPECT_EQ(runner.errors(), c.errors) << c.line;
  }
}

// A label field read from its line (followed, as the reader's lines are, by
// bytes of the lines after it) names what the same name written as an
// operand names: a-z and A-Z alike, every other byte as it stands.
TEST(Symbols, ALabelFieldAndAnOperandReadTheSameName) {
  struct Case {
    std::string field;     // the line after its ":"
    std::string operand;   // a reference that must find the label
    std::string stranger;  // one that must not
  };
  const Case cases[] = {
      {"a", "A", "B"},
      {"Loop9_x", "lOOP9_X", "LOOP9_"},
      {"X`{@[", "x`{@[", "X@{@["},  // the bytes beside a-z stay as they are
      {"L\xC3\xA9t\xC3\xA9", "l\xC3\xA9T\xC3\xA9", "LETE"},
      {std::string(20, 'q'), std::string(20, 'Q'), std::string(19, 'Q')},
      {"abcdefgh\tRTN", "ABCDEFGH", "ABCDEFGHR"},
      {"abcdefghijklmnop NOP3", "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNO"},
      {"Z", "z", "ZZ"},
  };
  for (const Case& c : cases) {
    LineRunner runner;
    const std::string line = ":" + c.field;
    const std::string block = line + std::string(SourceText::readablePadding, 'W');
    processLine(runner.run, PaddedLine::within(block, 0, line.size()));
    ASSERT_TRUE(runner.errors().empty()) << c.field;
    EXPECT_EQ(reference(runner, c.operand, 2).find('?'), std::string::npos) << c.field;
    EXPECT_EQ(reference(runner, c.stranger, 2), "??") << c.field;
  }
}

// A lone label line is defined by a path of its own, which reads the name
// from the line's length: every length a name may have, each character
// telling, against the operand's reading.
TEST(Symbols, ALoneLabelAndALabelFieldReadNamesOfEveryLengthAlike) {
  const std::string letters = "abcdefghijklmnopqrst";
  for (std::size_t length = 1; length <= SymbolTable::maxNameLength; ++length) {
    const std::string name = letters.substr(0, length);
    std::string stranger = name;
    stranger.back() = 'z';
    for (const bool alone : {true, false}) {
      LineRunner runner;
      const std::string line = ":" + name;
      const std::string block = line + std::string(SourceText::readablePadding, 'W');
      const PaddedLine text = PaddedLine::within(block, 0, line.size());
      if (alone) {
        ASSERT_TRUE(defineLoneLabel(runner.run, text)) << name;
      } else {
        processLine(runner.run, text);
      }
      ASSERT_TRUE(runner.errors().empty()) << name;
      std::string upper = name;
      for (char& c : upper) c = static_cast<char>(c - 'a' + 'A');
      EXPECT_EQ(reference(runner, upper, 2).find('?'), std::string::npos) << name << alone;
      EXPECT_EQ(reference(runner, stranger, 2), "??") << name << alone;
    }
  }
  // What a lone label's path refuses goes line by line: more fields, a
  // name too long, one that is no name.
  const std::string refused[] = {
      ":ABC DEF", ":ABCDEFGHIJKLMNOP\tQ", ":ABCDEFGHIJKLMNOP ", ":" + std::string(21, 'A'), ":9A",
      ":A  "};
  for (const std::string& line : refused) {
    LineRunner runner;
    const std::string block = line + std::string(SourceText::readablePadding, 'W');
    EXPECT_FALSE(defineLoneLabel(runner.run, PaddedLine::within(block, 0, line.size()))) << line;
  }
}

TEST(Symbols, BackwardReferenceResolvesAtOnceWithinItsWidth) {
  struct Case {
    std::size_t distance;
    const char* digits;
    std::vector<int> errors;
  };
  // Offsets are negative and wrap at 256 for two digits: 101 back is 256 - 101 = 155 = $9B,
  // written B9, and 127 back is $81, written 18. A distance of 128 is refused with error 5 though
  // $80 would fit in two digits.
  const Case cases[] = {{0, "00", {}}, {101, "B9", {}}, {127, "18", {}}, {128, "", {5}}};
  for (const Case& c : cases) {
    LineRunner runner;
    runner.line(":back");
    runner.run.emitDigits(std::string(c.distance, '0'));
    EXPECT_EQ(reference(runner, "BACK", 2), c.digits) << c.distance;
    EXPECT_EQ(runner.errors(), c.errors) << c.distance;
  }
}

TEST(Symbols, ForwardReferencesArePatchedWhenTheLabelComes) {
  LineRunner runner;
  EXPECT_EQ(reference(runner, "fwd", 4), "????");  // at 26
  runner.run.emitDigits(std::string(10, '0'));
  EXPECT_EQ(reference(runner, "FWD", 2), "??");  // at 40
  runner.line(":Fwd");                           // at 42
  EXPECT_TRUE(runner.errors().empty());
  EXPECT_EQ(runner.run.image().digits().substr(26), "0100" + std::string(10, '0') + "20");
  EXPECT_EQ(runner.run.symbols().findUnresolved(), nullptr);
}

TEST(Symbols, ForwardReferenceOutOfRangeIsReportedOnTheLabelsLineOncePerReference) {
  LineRunner runner;
  for (int i = 0; i < 3; ++i) reference(runner, "FAR", 2);
  EXPECT_EQ(reference(runner, "FAR", 3), "???");
  runner.run.emitDigits(std::string(200, '0'));
  runner.line("  :FAR  * too far for the short ones");
  EXPECT_EQ(runner.errors(), (std::vector<int>{5, 5, 5}));
  for (const std::string& text : runner.sink.texts) {
    EXPECT_NE(text.find("-->   :FAR  * too far for the short ones\r"), std::string::npos);
  }
  // The wide reference still got its digits.
  EXPECT_EQ(runner.run.image().digits().substr(32, 3), "BC0");  // 235 - 32 = $CB
}

TEST(Symbols, WidthLimitsAreSymmetric) {
  struct Case {
    int width;
    int distance;
    bool fits;
  };
  const Case cases[] = {{2, 127, true},   {2, 128, false},  {3, 2047, true},
                        {3, 2048, false}, {4, 32767, true}, {4, 32768, false}};
  for (const Case& c : cases) {
    LineRunner runner;
    reference(runner, "X", c.width);
    // The reference itself fills `width` digits, so the padding makes up the rest and the label
    // lands exactly `distance` after the base: for 127 at width 2, 125 zeros.
    runner.run.emitDigits(std::string(static_cast<std::size_t>(c.distance - c.width), '0'));
    runner.line(":X");
    EXPECT_EQ(runner.errors().empty(), c.fits) << c.width << " " << c.distance;
  }
}

TEST(Symbols, ConstantsFollowTheEquRules) {
  LineRunner runner;
  runner.line("=TEN 10");
  runner.line("=MASK #1F");
  runner.line("=neg -$10");
  EXPECT_TRUE(runner.errors().empty());
  EXPECT_EQ(runner.run.symbols().lookupSymbol("TEN")->value, 10);
  EXPECT_EQ(runner.run.symbols().lookupSymbol("MASK")->value, 31);
  EXPECT_EQ(runner.run.symbols().lookupSymbol("NEG")->value, -16);

  struct Case {
    std::vector<std::string> lines;
    std::vector<int> errors;
  };
  const Case cases[] = {
      {{"=TEN 5", "=TEN 10"}, {3}},
      {{":X", "=X 1"}, {3}},
      {{"=X"}, {2}},
      {{"=Y 1", "=X Y"}, {2}},
      {{"=X 1Z"}, {2}},
      // A name in use is reported before a bad value.
      {{"=TEN 5", "=TEN 1Z"}, {3}},
      {{":X", "=X"}, {3}},
      {{"=X 1Z", "=X 2"}, {2}},
  };
  for (const Case& c : cases) {
    LineRunner r;
    for (const std::string& line : c.lines) r.line(line);
    EXPECT_EQ(r.errors(), c.errors) << c.lines.back();
  }
}

TEST(Symbols, AConstantAfterAPendingReferenceOfItsNameIsError3) {
  LineRunner runner;
  reference(runner, "X", 2);
  runner.line("=X 1");
  EXPECT_EQ(runner.errors(), std::vector<int>{3});
  // The name is still held by the waiting reference, and that is reported ahead of the bad value,
  // so the second error is 3 and not 2.
  runner.line("=X 1Z");
  EXPECT_EQ(runner.errors(), (std::vector<int>{3, 3}));
}

TEST(Symbols, ReferenceErrors) {
  struct Case {
    const char* operand;
    std::vector<int> errors;
  };
  // A reference takes only a label name: numbers and an empty operand give error 7, and a
  // constant's name gives error 3.
  const Case cases[] = {{"#100", {7}}, {"", {7}}, {"1X", {7}}, {"TEN", {3}}};
  for (const Case& c : cases) {
    LineRunner runner;
    runner.line("=TEN 10");
    EXPECT_EQ(reference(runner, c.operand, 3), "") << c.operand;
    EXPECT_EQ(runner.errors(), c.errors) << c.operand;
  }
}

TEST(Symbols, ParseValueTakesConstantsAndNumbersButNoLabels) {
  struct Case {
    const char* operand;
    std::int32_t value;
    std::vector<int> errors;
  };
  const Case cases[] = {
      {"ten", 10, {}},  {"#1F", 31, {}},   {"$1f", 31, {}},     {"-5", -5, {}},
      {"HERE", 0, {4}}, {"LATER", 0, {4}}, {"NOWHERE", 0, {2}}, {"", 0, {2}},
  };
  for (const Case& c : cases) {
    LineRunner runner;
    runner.line("=TEN 10");
    runner.line(":HERE");
    reference(runner, "LATER", 2);
    StatementResult result;
    const std::int32_t value = parseValue(c.operand, runner.run.symbols(), result);
    applyStatementResult(runner.run, result);
    EXPECT_EQ(runner.errors(), c.errors) << c.operand;
    if (c.errors.empty()) {
      EXPECT_EQ(value, c.value) << c.operand;
    }
  }
}

TEST(Symbols, FindUnresolvedNamesTheMostRecentPendingReference) {
  LineRunner runner;
  reference(runner, "FIRST", 2);
  reference(runner, "SECOND", 2);
  reference(runner, "FIRST", 2);
  ASSERT_NE(runner.run.symbols().findUnresolved(), nullptr);
  EXPECT_EQ(runner.run.symbols().findUnresolved()->name, "FIRST");
  runner.line(":FIRST");
  EXPECT_EQ(runner.run.symbols().findUnresolved()->name, "SECOND");
}

}  // namespace
}  // namespace quarnel
