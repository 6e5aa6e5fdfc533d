/*
 * Pins down which texts the two number parsers accept: parseNumber takes decimal and $
 * hexadecimal, and parseOperandNumber also reads a first # as $. Both return whether the text was
 * accepted and write the value through a reference.
 */
#include "asm/number_syntax.h"

#include <gtest/gtest.h>

namespace quarnel {
namespace {

// Decimal must fit the signed 32-bit range, but hexadecimal may use all 32 bits and wraps, so
// $FFFFFFFF is -1. Leading zeros do not count towards that width: $000000001 is 1.
TEST(NumberSyntax, AcceptsDecimalAndDollarHexadecimal) {
  struct Case {
    const char* text;
    std::int32_t value;
  };
  const Case cases[] = {
      {"0", 0},
      {"10", 10},
      {"  +7", 7},
      {"-16", -16},
      {"$1F", 31},
      {"$1f", 31},
      {"-$10", -16},
      {"$FFFFFFFF", -1},
      {"$80000000", INT32_MIN},
      {"2147483647", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"$000000001", 1},
      {"999999999", 999999999},
      {"1000000000", 1000000000},
      {"$7FFFFFFF", INT32_MAX},
      {"007", 7},
  };
  for (const Case& c : cases) {
    std::int32_t value = 12345;
    EXPECT_TRUE(parseNumber(c.text, value)) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

TEST(NumberSyntax, AnOperandReadsAFirstHashAsDollar) {
  struct Case {
    const char* text;
    bool accepted;
    std::int32_t value;
  };
  const Case cases[] = {
      {"#1F", true, 31}, {"#FFFFFFFF", true, -1}, {"#0", true, 0},
      {"#", false, 0},   {"##1", false, 0},       {"-#1", false, 0},
      {"#1G", false, 0}, {"1F", false, 0},        {"12", true, 12},
  };
  for (const Case& c : cases) {
    std::int32_t value = 12345;
    EXPECT_EQ(parseOperandNumber(c.text, value), c.accepted) << c.text;
    // The starting 12345 shows that a refused text leaves the caller's value untouched.
    EXPECT_EQ(value, c.accepted ? c.value : 12345) << c.text;
  }
}

// Blanks are accepted in front but not behind, and a tab not even in front.
TEST(NumberSyntax, RefusesEverythingElse) {
  for (const char* text : {"", " ", "+", "-", "$", "#1F", "1X", "10 ", "\t1", "$1G", "2147483648",
                           "-2147483649", "$100000000", "1F", "--1", "+-1", "A"}) {
    std::int32_t value = 12345;
    EXPECT_FALSE(parseNumber(text, value)) << text;
    EXPECT_EQ(value, 12345) << text;
  }
}

}  // namespace
}  // namespace quarnel
