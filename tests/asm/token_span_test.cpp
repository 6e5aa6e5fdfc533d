#include "asm/token_span.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/asm/plain_tokens.h"

namespace quarnel {
namespace {

// A line of up to `longest` characters drawn from the alphabet, from a
// seed that the call moves on.
std::string randomLine(std::uint32_t& seed, std::string_view alphabet, std::size_t longest) {
  seed = seed * 1103515245u + 12345u;
  const std::size_t length = (seed >> 16) % (longest + 1);
  std::string line;
  for (std::size_t i = 0; i < length; ++i) {
    seed = seed * 1103515245u + 12345u;
    line += alphabet[(seed >> 16) % alphabet.size()];
  }
  return line;
}

TEST(FindToken, BoundsOfTheTokenTheScannerCuts) {
  struct Case {
    std::string line;
    std::size_t from;
    std::size_t start, end;
    bool unclosed;
    std::string text;
  };
  const Case cases[] = {
      {"", 0, 0, 0, false, ""},
      {" \t ", 0, 3, 3, false, ""},
      {"A=0 A", 0, 0, 3, false, "A=0"},
      {"A=0 A", 3, 4, 5, false, "A"},
      {"A=0 A", 9, 5, 5, false, ""},
      {"\t\"AB CD\"EF", 0, 1, 8, false, "\"AB CD\""},
      {"\"AB CD\"EF", 7, 7, 9, false, "EF"},
      {"X \"ABC", 1, 2, 6, true, "\"ABC\""},
      {"\"", 0, 0, 1, true, "\"\""},
      {"\"\"", 0, 0, 2, false, "\"\""},
  };
  for (const Case& c : cases) {
    const TokenSpan span = findToken(c.line, c.from);
    EXPECT_EQ(span.start, c.start) << "line: \"" << c.line << "\" from " << c.from;
    EXPECT_EQ(span.end, c.end) << "line: \"" << c.line << "\" from " << c.from;
    EXPECT_EQ(span.unclosedQuote, c.unclosed) << "line: \"" << c.line << "\" from " << c.from;
    EXPECT_EQ(tokenText(c.line, span), c.text) << "line: \"" << c.line << "\" from " << c.from;
  }
}

// The scanner reads long lines in blocks; every line of blanks, tabs,
// letters and quotes up to 40 bytes, from every start, gives the bounds a
// byte-by-byte reading gives.
TEST(FindToken, BlocksGiveTheBoundsOfAByteByByteReading) {
  std::uint32_t seed = 12345;
  for (int round = 0; round < 4000; ++round) {
    const std::string line = randomLine(seed, " \tA\"*", 40);
    for (std::size_t from = 0; from <= line.size(); ++from) {
      const TokenSpan plain = testing::plainToken(line, from);
      const TokenSpan span = findToken(line, from);
      ASSERT_EQ(span.start, plain.start) << "line: \"" << line << "\" from " << from;
      ASSERT_EQ(span.end, plain.end) << "line: \"" << line << "\" from " << from;
      ASSERT_EQ(span.unclosedQuote, plain.unclosedQuote)
          << "line: \"" << line << "\" from " << from;
      ASSERT_EQ(skipSeparators(line, from), plain.start)
          << "line: \"" << line << "\" from " << from;
    }
  }
}

// The two tokens and the rest a cutter gave for `line` (the front of
// `padded`) stand where the spans `one` and `two` say.
void expectCutAt(const std::string& line, const std::string& padded, std::string_view first,
                 std::string_view second, PaddedLine rest, TokenSpan one, TokenSpan two) {
  const std::string where = "line: \"" + line + "\"";
  ASSERT_EQ(first.data() - padded.data(), static_cast<std::ptrdiff_t>(one.start)) << where;
  ASSERT_EQ(first.size(), one.end - one.start) << where;
  ASSERT_EQ(second.data() - padded.data(), static_cast<std::ptrdiff_t>(two.start)) << where;
  ASSERT_EQ(second.size(), two.end - two.start) << where;
  ASSERT_EQ(rest.data() - padded.data(), static_cast<std::ptrdiff_t>(two.end)) << where;
  ASSERT_EQ(rest.size(), line.size() - two.end) << where;
}

// Checks one line: the block cut, if it answers, is findToken's.
void expectCutOfTwoFindTokens(const std::string& line, int& cut) {
  const std::string padded = line + std::string(PaddedLine::padding, 'X');
  PaddedLine rest = PaddedLine::within(padded, 0, line.size());
  std::string_view first;
  std::string_view second;
  if (!cutTwoTokensInBlock(rest, first, second)) return;
  ++cut;
  const TokenSpan one = findToken(line, 0);
  const TokenSpan two = findToken(line, one.end);
  expectCutAt(line, padded, first, second, rest, one, two);
}

TEST(CutTwoTokensInBlock, CutsWhatTwoFindTokensCutOrLeavesTheLineToThem) {
  // Lines of blanks, tabs, letters and quotes up to past two blocks, each
  // from a token's first byte, with the padding behind them filled with
  // letters (a block that read them as the line would cut wrongly).
  std::uint32_t seed = 777;
  int cut = 0;
  for (int round = 0; round < 20000; ++round) {
    std::string line = randomLine(seed, " \tAAB\" ", 69);
    line.erase(0, skipSeparators(line, 0));
    expectCutOfTwoFindTokens(line, cut);
  }
  // Tokens and blanks at the edges of the block.
  for (const std::size_t gap : {1, 29, 30, 31, 32, 40}) {
    for (const std::size_t tail : {0, 1, 2}) {
      expectCutOfTwoFindTokens("A" + std::string(gap, ' ') + std::string(tail, 'B'), cut);
      expectCutOfTwoFindTokens(std::string(gap, 'A') + " " + std::string(tail, 'B') + " C", cut);
    }
  }
  EXPECT_GT(cut, 10000);  // the block settles most lines
}

// The line loop's cutter, block or not, cuts a statement's two tokens where
// the plain reading does, from every start of a token, on lines long and
// short, quoted and not.
TEST(CutTwoTokens, CutsWhatThePlainReadingCuts) {
  std::uint32_t seed = 777;
  for (int round = 0; round < 4000; ++round) {
    const std::string line = randomLine(seed, " \tAB\"*", 80);
    const std::string padded = line + std::string(PaddedLine::padding, 'X');
    const PaddedLine whole = PaddedLine::within(padded, 0, line.size());
    const TokenSpan one = testing::plainToken(line, 0);
    if (one.start == line.size()) continue;
    const TokenSpan two = testing::plainToken(line, one.end);
    PaddedLine rest = whole.from(one.start);
    std::string_view first;
    std::string_view second;
    cutTwoTokens(whole, rest, first, second);
    expectCutAt(line, padded, first, second, rest, one, two);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace quarnel
