#include "asm/token_span.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace quarnel
