#include "asm/number_syntax.h"

#include <gtest/gtest.h>

namespace quarnel {
namespace {

TEST(NumberSyntax, AcceptsDecimalAndDollarHexadecimal) {
  struct Case { const char* text; std::int32_t value; };
  const Case cases[] = {
      {"0", 0}, {"10", 10}, {"  +7", 7}, {"-16", -16}, {"$1F", 31}, {"$1f", 31},
      {"-$10", -16}, {"$FFFFFFFF", -1}, {"$80000000", INT32_MIN}, {"2147483647", INT32_MAX},
      {"-2147483648", INT32_MIN}, {"$000000001", 1},
  };
  for (const Case& c : cases) {
    std::int32_t value = 12345;
    EXPECT_TRUE(parseNumber(c.text, value)) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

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
