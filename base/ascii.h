#pragma once

// The character rules every part of the code shares: the digits of
// hexadecimal numbers and the case of the ASCII letters. Letters outside
// a-z and A-Z (code page 437's, Latin-1's, any other code point) are no
// part of these rules: a caller that changes their case does so itself.

#include <type_traits>

namespace quarnel {

/// The hexadecimal digits, by their value.
inline constexpr char hexDigitCharacters[] = "0123456789ABCDEF";

/// a-z as A-Z; every other byte or code point as it is.
template <typename Char>
constexpr Char asciiUpperCase(Char c) {
  return static_cast<std::make_unsigned_t<Char>>(c - 'a') < 26 ? static_cast<Char>(c - 'a' + 'A')
                                                               : c;
}

/// A-Z as a-z; every other byte or code point as it is.
template <typename Char>
constexpr Char asciiLowerCase(Char c) {
  return static_cast<std::make_unsigned_t<Char>>(c - 'A') < 26 ? static_cast<Char>(c - 'A' + 'a')
                                                               : c;
}

}  // namespace quarnel
