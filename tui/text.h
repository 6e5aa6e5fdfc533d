#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tui {

/// The replacement character a cell shows for a byte that is not valid UTF-8.
constexpr char32_t replacementChar = 0xFFFD;
/// What a cell holds right of a wide character: the second half of it. It
/// is not a character; terminals skip it and screen texts leave it out.
constexpr char32_t wideTrail = 0x10FFFF + 1;

/// One code point of a UTF-8 text and the bytes it takes.
struct DecodedChar {
  char32_t code = 0;       ///< the code point, or replacementChar
  std::size_t length = 0;  ///< bytes taken: 1 to 4, 0 at the end of the text
  bool valid = false;      ///< false for a byte that starts no valid sequence
};

/// The code point at byte offset at. A byte that does not start a valid,
/// shortest-form sequence of a code point other than a surrogate (a stray
/// continuation byte, an overlong form, a surrogate, a value above U+10FFFF,
/// a sequence cut short) is one invalid byte on its own: replacementChar,
/// length 1. Past the end: length 0.
DecodedChar decodeChar(std::string_view text, std::size_t at);
/// The columns a code point takes on a terminal: 0 for combining marks and
/// other zero-width characters, 2 for East Asian wide characters, 1 for
/// everything else (control characters show as their code page 437
/// pictures, other unprintable ones as replacementChar). The widths are
/// glibc's wcwidth under the C.UTF-8 locale; without that locale every
/// printable character takes 1.
int charWidth(char32_t c);
/// Whether the code point is a zero-width character that joins the
/// character before it (a combining mark, a zero-width joiner...).
bool isCombining(char32_t c);
/// Byte offset of the next character boundary after at: one code point (or
/// invalid byte) and the zero-width characters that follow it, which belong
/// to it. At or past the end: the size of the text.
std::size_t nextChar(std::string_view text, std::size_t at);
/// Byte offset of the character boundary before at (0 at the start): the
/// exact inverse of nextChar.
std::size_t prevChar(std::string_view text, std::size_t at);
/// One character as a cell shows it: what the cell holds and how many
/// columns it takes. A zero-width character with nothing before it to join
/// (at the start of the text) shows on its own cell as a dotted circle.
struct CellChar {
  char32_t shown = U' ';
  int width = 1;
};
CellChar cellChar(std::string_view text, std::size_t at);
/// Byte length of the longest start of the text that fits in width columns,
/// ending on a character boundary.
std::size_t prefixForWidth(std::string_view text, int width);

/// The code points of a UTF-8 text, as decodeChar reads them: an invalid
/// byte is one replacementChar.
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

/// Number of columns the text takes, character by character as cellChar
/// shows it.
int textWidth(std::string_view text);
/// Number of columns of a text whose hot letters are marked by "~" pairs;
/// the tildes take none.
int cstrLen(std::string_view text);
/// The character after the first "~" of a marked text, upper-cased
/// (ASCII and Latin-1 letters), or 0 when there is none.
char32_t hotLetter(std::string_view text);
/// The code point in lower case, for searches that ignore case: the C
/// library's mapping under the C.UTF-8 locale (ASCII and Latin-1 letters
/// only without that locale).
char32_t foldCase(char32_t c);
/// The code point upper-cased for hot-letter comparisons.
char32_t upperChar(char32_t c);

}  // namespace tui
