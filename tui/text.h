#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tui {

/// The code points of a UTF-8 text. A byte that does not start a valid
/// sequence stands for itself, read as code page 437.
std::u32string decodeUtf8(std::string_view text);
/// The UTF-8 form of the code points.
std::string encodeUtf8(std::u32string_view text);
/// The UTF-8 form of one code point.
std::string encodeUtf8(char32_t c);

/// The Unicode character that the code page 437 byte stands for, including
/// the pictures of the control characters (27 is the left arrow).
char32_t cp437ToUnicode(std::uint8_t c);
/// The code page 437 byte of a Unicode character; 0 when it has none.
std::uint8_t unicodeToCp437(char32_t c);
/// A text of code page 437 bytes as UTF-8.
std::string fromCp437(std::string_view bytes);
/// What a cell shows for the code point: control characters (0 to 31 and
/// 127) as their code page 437 pictures, everything else as it is.
char32_t displayChar(char32_t c);

/// Number of columns the text takes: one per code point.
int textWidth(std::string_view text);
/// Number of columns of a text whose hot letters are marked by "~" pairs;
/// the tildes take none.
int cstrLen(std::string_view text);
/// The character after the first "~" of a marked text, upper-cased
/// (ASCII and Latin-1 letters), or 0 when there is none.
char32_t hotLetter(std::string_view text);
/// The code point upper-cased for hot-letter comparisons.
char32_t upperChar(char32_t c);

}  // namespace tui
