#include <gtest/gtest.h>

#include "tests/asm/test_support.h"

namespace quarnel {
namespace {

using testing::LineRunner;

// The tokens of a line one after the other, as the colours and the line loop
// cut them: the next token's text, cut off the front of the line.
std::string nextToken(std::string& line) {
  const TokenSpan span = findToken(line);
  std::string token = tokenText(line, span);
  line.erase(0, span.end);
  return token;
}

// Each call removes the token from the line it is given, and an empty token ends the loop. A
// closing quote ends a token even with no blank after it, and a missing one is added.
TEST(NextToken, SplitsAtBlanksAndTabsAndKeepsQuotedText) {
  struct Case { const char* line; std::vector<std::string> tokens; };
  const Case cases[] = {
      {"", {}},
      {" \t ", {}},
      {"A=0 A", {"A=0", "A"}},
      {"\tA=0\t \tA  remark", {"A=0", "A", "remark"}},
      {"\"AB CD\"EF", {"\"AB CD\"", "EF"}},
      {"\"ABC", {"\"ABC\""}},
      {"\"\"", {"\"\""}},
      {"ASC \"a\tb\" rest", {"ASC", "\"a\tb\"", "rest"}},
  };
  for (const Case& c : cases) {
    std::string line = c.line;
    std::vector<std::string> tokens;
    for (std::string t = nextToken(line); !t.empty(); t = nextToken(line)) tokens.push_back(t);
    EXPECT_EQ(tokens, c.tokens) << "line: " << c.line;
  }
}

TEST(ProcessLine, CommentsAndLabelsEmitNothingButCountTheLine) {
  LineRunner runner;
  for (const char* line : {"", "   \t", "* remark", "*remark", ":LOOP", ":START * remark", "=TEN 10"}) {
    EXPECT_EQ(runner.line(line), "") << line;
  }
  EXPECT_TRUE(runner.errors().empty());
  EXPECT_EQ(runner.run.lineNumber(), 7u);
  ASSERT_NE(runner.run.symbols().lookupSymbol("LOOP"), nullptr);
  EXPECT_EQ(runner.run.symbols().lookupSymbol("START")->value, 26);
  EXPECT_EQ(runner.run.symbols().lookupSymbol("TEN")->value, 10);
}

TEST(ProcessLine, MnemonicsOutsideTwoToSevenCharactersAreUnknown) {
  for (const char* line : {"X", "?", "ABCDEFGH", "TOOLONGMNEMONIC W"}) {
    EXPECT_EQ(testing::assembleStatement(line).errors, std::vector<int>{1}) << line;
  }
}

TEST(ProcessLine, ALabelErrorStillHandlesTheStatementOnItsLine) {
  LineRunner runner;
  runner.line(":1X ABCDEFGH");
  EXPECT_EQ(runner.errors(), (std::vector<int>{7, 1}));
}

TEST(ReportError, BoxNamesTheLineAndQuotesItExactly) {
  LineRunner runner;
  for (int i = 0; i < 6; ++i) runner.line("* filler");
  runner.line("  ABCDEFGH   W  ; remark");
  ASSERT_EQ(runner.sink.texts.size(), 1u);
  EXPECT_EQ(runner.sink.texts[0],
            "ERREUR lors de la compilation\rligne 7: Instruction inconnue \r--> "
            "  ABCDEFGH   W  ; remark\r");
  EXPECT_TRUE(runner.run.errorFlag());
  EXPECT_EQ(runner.run.errorCount(), 1);
}

// The prefix takes 65 characters, which leaves 190 of the line's 250. The cut also drops the
// return that closes a shorter box.
TEST(ReportError, ALongLineIsCutSoTheBoxHoldsAtMost255Characters) {
  LineRunner runner;
  const std::string line = "ABCDEFGHIJ" + std::string(240, 'x');
  runner.line(line);
  const std::string prefix = "ERREUR lors de la compilation\rligne 1: Instruction inconnue \r--> ";
  ASSERT_EQ(runner.sink.texts.size(), 1u);
  EXPECT_EQ(runner.sink.texts[0].size(), 255u);
  EXPECT_EQ(runner.sink.texts[0], prefix + line.substr(0, 255 - prefix.size()));
}

TEST(ReportError, EveryTenthErrorIsFollowedByAnEmptyFramedBox) {
  LineRunner runner;
  runner.run.setMessageLine("X");
  for (int i = 0; i < 20; ++i) runner.run.reportError(ErrorCode::BadName);
  ASSERT_EQ(runner.sink.texts.size(), 22u);
  EXPECT_EQ(runner.sink.texts[10], "\r\r");
  EXPECT_EQ(runner.sink.texts[21], "\r\r");
  EXPECT_NE(runner.sink.texts[9], "\r\r");
  EXPECT_EQ(runner.run.errorCount(), 20);
}

}  // namespace
}  // namespace quarnel
