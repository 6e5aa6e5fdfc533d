#include "base/ascii.h"

#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <string>

namespace quarnel {
namespace {

// The C locale changes the case of a-z and A-Z only: every byte, signed
// or not, must come out of the shared rules as it comes out of it.
TEST(Ascii, ChangesTheCaseOfEveryByteAsTheCLocaleDoes) {
  ASSERT_NE(std::setlocale(LC_CTYPE, "C"), nullptr);
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    EXPECT_EQ(static_cast<unsigned char>(asciiUpperCase(c)), std::toupper(byte)) << byte;
    EXPECT_EQ(static_cast<unsigned char>(asciiLowerCase(c)), std::tolower(byte)) << byte;
  }
}

// A code point beyond ASCII is never taken for the letter of its low byte.
TEST(Ascii, LeavesCodePointsBeyondAsciiAsTheyAre) {
  struct Case {
    char32_t in, upper, lower;
  };
  const Case cases[] = {
      {U'a', U'A', U'a'},          {U'z', U'Z', U'z'},
      {U'A', U'A', U'a'},          {U'Z', U'Z', U'z'},
      {U'`', U'`', U'`'},          {U'{', U'{', U'{'},
      {U'@', U'@', U'@'},          {U'[', U'[', U'['},
      {0xE1, 0xE1, 0xE1},          {0xC1, 0xC1, 0xC1},
      {0x161, 0x161, 0x161},       {0x141, 0x141, 0x141},
      {0xFF41, 0xFF41, 0xFF41},    {0x1D41A, 0x1D41A, 0x1D41A},
      {0x10061, 0x10061, 0x10061}, {0xFFFFFF61, 0xFFFFFF61, 0xFFFFFF61},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(asciiUpperCase(c.in), c.upper) << static_cast<unsigned>(c.in);
    EXPECT_EQ(asciiLowerCase(c.in), c.lower) << static_cast<unsigned>(c.in);
  }
}

TEST(Ascii, HexDigitsStandByTheirValue) {
  for (unsigned value = 0; value < 16; ++value) {
    const char digit = hexDigitCharacters[value];
    EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(digit)) != 0) << value;
    EXPECT_EQ(std::stoul(std::string(1, digit), nullptr, 16), value);
    EXPECT_EQ(std::islower(static_cast<unsigned char>(digit)), 0) << value;
  }
}

}  // namespace
}  // namespace quarnel
