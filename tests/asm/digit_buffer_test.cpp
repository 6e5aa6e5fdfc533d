/*
 * Checks the fixed-capacity digit buffer: assigning replaces the content, appending stops at the
 * capacity, and numbers go in lowest digit first.
 */
#include "asm/digit_buffer.h"

#include <gtest/gtest.h>

#include <string>

namespace quarnel {
namespace {

TEST(DigitBuffer, AssignsAndAppendsUpToItsCapacity) {
  DigitBuffer digits;
  EXPECT_TRUE(digits.empty());
  digits = "80D";
  digits += '5';
  digits += "AB";
  digits.append(3, '?');
  EXPECT_EQ(digits.view(), "80D5AB???");
  digits = "12";
  EXPECT_EQ(digits.view(), "12");
  // Two digits are already there, so the last two of these zeros are dropped without an error.
  digits.append(DigitBuffer::capacity, '0');
  EXPECT_EQ(digits.view(), "12" + std::string(DigitBuffer::capacity - 2, '0'));
  digits += 'X';
  digits += "YZ";
  EXPECT_EQ(digits.size(), DigitBuffer::capacity);
  digits.truncate(3);
  EXPECT_EQ(digits.view(), "120");
  // Truncating to more than the present size changes nothing.
  digits.truncate(10);
  EXPECT_EQ(digits.view(), "120");
  digits.clear();
  EXPECT_EQ(digits.view(), "");
}

TEST(DigitBuffer, LowDigitsFirstAreThoseOfFormatAddress5) {
  struct Case {
    std::uint32_t value;
    std::size_t count;
    const char* digits;
  };
  // The count decides the width: 0xABC in two digits loses its A, and 7 in four is padded with
  // zeros.
  const Case cases[] = {
      {0x12345, 5, "54321"},
      {0xFFFFFFFFu, 5, "FFFFF"},
      {0xABC, 2, "CB"},
      {0x7, 4, "7000"},
      {1, 0, ""},
  };
  for (const Case& c : cases) {
    DigitBuffer digits;
    digits = "8D";
    digits.appendLowDigitsFirst(c.value, c.count);
    EXPECT_EQ(digits.view(), "8D" + std::string(c.digits)) << c.value << " " << c.count;
  }
}

}  // namespace
}  // namespace quarnel
