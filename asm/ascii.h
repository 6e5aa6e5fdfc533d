#pragma once

// The two character rules every part of the assembler shares: the digits of
// hexadecimal numbers and the upper-casing of names.

namespace quarnel {

/// The hexadecimal digits, by their value.
inline constexpr char hexDigitCharacters[] = "0123456789ABCDEF";

/// a-z as A-Z; every other byte as it is (names and digits are ASCII).
constexpr char asciiUpperCase(char c) {
  return static_cast<unsigned char>(c - 'a') < 26 ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace quarnel
