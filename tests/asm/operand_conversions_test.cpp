#include "asm/operand_conversions.h"

#include <gtest/gtest.h>

#include "tests/asm/test_support.h"

namespace quarnel {
namespace {

using testing::LineRunner;

TEST(ParseNibbleOperand, ZeroAndOneBasedRanges) {
  struct Case {
    const char* text;
    bool oneBased;
    char digit;
    int error;
  };
  const Case cases[] = {
      {"0", false, '0', 0},  {"15", false, 'F', 0}, {"#F", false, 'F', 0}, {"$f", false, 'F', 0},
      {"16", false, 0, 4},   {"-1", false, 0, 4},   {"256", false, 0, 4},  {"272", false, 0, 4},
      {"-256", false, 0, 4}, {"", false, 0, 2},     {"1X", false, 0, 2},   {"TEN", false, 0, 2},
      {"1", true, '0', 0},   {"16", true, 'F', 0},  {"0", true, 0, 4},     {"17", true, 0, 4},
  };
  for (const Case& c : cases) {
    LineRunner runner;
    std::string text = c.text;
    StatementResult result;
    const char digit = parseNibbleOperand(text, c.oneBased, result);
    applyStatementResult(runner.run, result);
    if (c.error) {
      EXPECT_EQ(runner.errors(), std::vector<int>{c.error}) << c.text;
    } else {
      EXPECT_TRUE(runner.errors().empty()) << c.text;
      EXPECT_EQ(digit, c.digit) << c.text;
    }
  }
}

TEST(ParseNibbleOperand, OnlyAFirstHashReadsAsDollarAndTheTextStays) {
  struct Case {
    const char* text;
    char digit;
    int error;
  };
  const Case cases[] = {
      {"#3", '3', 0}, {"#a", 'A', 0}, {"#10", 0, 4}, {"-#1", 0, 2}, {" #1", 0, 2}, {"##1", 0, 2},
  };
  for (const Case& c : cases) {
    LineRunner runner;
    const std::string text = c.text;
    StatementResult result;
    const char digit = parseNibbleOperand(text, false, result);
    applyStatementResult(runner.run, result);
    EXPECT_EQ(text, c.text);
    if (c.error) {
      EXPECT_EQ(runner.errors(), std::vector<int>{c.error}) << c.text;
    } else {
      EXPECT_TRUE(runner.errors().empty()) << c.text;
      EXPECT_EQ(digit, c.digit) << c.text;
    }
  }
}

// The mark is taken off the caller's view even when the answer is false: $$1 leaves $1, and #
// leaves an empty text, which does not count as hexadecimal.
TEST(IsHexString, StripsOneLeadingMarkAndWantsUpperCaseDigits) {
  struct Case {
    const char* text;
    bool result;
    const char* after;
  };
  const Case cases[] = {
      {"#1A2", true, "1A2"}, {"$00", true, "00"},  {"1a2", false, "1a2"},  {"", false, ""},
      {"#", false, ""},      {"$$1", false, "$1"}, {"0123", true, "0123"}, {"G", false, "G"},
  };
  for (const Case& c : cases) {
    std::string_view text = c.text;
    EXPECT_EQ(isHexString(text), c.result) << c.text;
    EXPECT_EQ(text, c.after) << c.text;
  }
}

// A lone quote is the opening one and must not be taken for the closing one as well. Quotes
// further inside are kept.
TEST(QuotedText, TheTextBetweenTheQuotesClosedOrNot) {
  struct Case {
    const char* token;
    const char* text;
  };
  const Case cases[] = {
      {"\"AB\"", "AB"}, {"\"AB", "AB"},     {"\"\"", ""},
      {"\"", ""},       {"\"A B\"", "A B"}, {"\"A\"B\"", "A\"B"},
  };
  for (const Case& c : cases) EXPECT_EQ(quotedText(c.token), c.text) << c.token;
}

TEST(EncodeField, ChoosesTheFormByField) {
  struct Case {
    const char* a;
    const char* b;
    const char* general;
    const char* operand;
    const char* digits;
  };
  const Case cases[] = {
      {"D0", "", "Ab0", "A", "D0"},       {"D0", "", "Ab0", "P", "A80"},
      {"D0", "", "Ab0", "WP", "A90"},     {"D0", "", "Ab0", "XS", "AA0"},
      {"D0", "", "Ab0", "B", "AE0"},      {"D0", "", "Ab0", "W", "AF0"},
      {"8A0", "", "9a0", "P", "900"},     {"8A0", "", "9a0", "B", "960"},
      {"8A0", "", "9a0", "W", "970"},     {"8A0", "", "9a0", "WP", "910"},
      {"140", "148", "150a", "B", "148"}, {"140", "148", "150a", "A", "140"},
  };
  for (const Case& c : cases) {
    LineRunner runner;
    StatementResult result;
    encodeField(c.operand, c.a, c.b, c.general, result);
    applyStatementResult(runner.run, result);
    EXPECT_EQ(result.digits.view(), c.digits) << c.general << " " << c.operand;
    EXPECT_TRUE(runner.errors().empty());
  }
}

TEST(EncodeField, AnythingButTheNineFieldNamesIsError6) {
  for (const char* operand : {"", "a", "wp", "AB", "Q", "W "}) {
    LineRunner runner;
    StatementResult result;
    result.digits = "KEEP";
    encodeField(operand, "D0", "", "Ab0", result);
    applyStatementResult(runner.run, result);
    EXPECT_EQ(runner.errors(), std::vector<int>{6}) << operand;
    EXPECT_EQ(result.digits.view(), "KEEP");
  }
}

}  // namespace
}  // namespace quarnel
