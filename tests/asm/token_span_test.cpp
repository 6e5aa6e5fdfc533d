#include "asm/token_span.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace quarnel {
namespace {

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
  const char alphabet[] = {' ', '\t', 'A', '"', '*'};
  std::uint32_t seed = 12345;
  for (int round = 0; round < 4000; ++round) {
    seed = seed * 1103515245u + 12345u;
    const std::size_t length = (seed >> 16) % 41;
    std::string line;
    for (std::size_t i = 0; i < length; ++i) {
      seed = seed * 1103515245u + 12345u;
      line += alphabet[(seed >> 16) % sizeof alphabet];
    }
    for (std::size_t from = 0; from <= line.size(); ++from) {
      std::size_t start = from;
      while (start < line.size() && isTokenSeparator(line[start])) ++start;
      std::size_t end = start;
      if (start < line.size() && line[start] == '"') {
        const std::size_t closing = line.find('"', start + 1);
        end = closing == std::string::npos ? line.size() : closing + 1;
      } else {
        while (end < line.size() && !isTokenSeparator(line[end])) ++end;
      }
      const TokenSpan span = findToken(line, from);
      ASSERT_EQ(span.start, start) << "line: \"" << line << "\" from " << from;
      ASSERT_EQ(span.end, end) << "line: \"" << line << "\" from " << from;
      ASSERT_EQ(skipSeparators(line, from), start) << "line: \"" << line << "\" from " << from;
    }
  }
}

}  // namespace
}  // namespace quarnel
