#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tui {

/// Columns between tab stops.
constexpr int tabWidth = 8;

/// One character of an editor line as the editor shows it.
struct ShownChar {
  std::size_t length = 0;  ///< bytes it takes in the line
  int width = 0;           ///< columns it takes
  char32_t shown = U' ';   ///< what its first cell shows
};

/// The character at byte offset at of a line (without its line end) when it
/// starts at display column column. Valid UTF-8 shows as its character (a
/// wide one in 2 columns, combining marks joined to the character before
/// them); any other byte as its code page 437 character in one column; a
/// control character as its code page 437 picture; a tab as blanks up to
/// the next multiple of tabWidth. Past the end: length 0.
ShownChar shownChar(std::string_view line, std::size_t at, int column);
/// The display column where the character holding byte offset offset
/// starts (the column after the line for offset >= line.size()).
int columnOf(std::string_view line, std::size_t offset);
/// Byte offset of the character whose cells hold display column column,
/// line.size() past the end of the line.
std::size_t offsetOfColumn(std::string_view line, int column);
/// The cells of count display columns of the line from firstColumn on:
/// wideTrail in the second cell of a wide character, a blank for each cell
/// of a character only partly inside and for columns past the end. A cell
/// holds one code point, so a combining mark takes no cell and is not drawn:
/// its letter shows bare.
std::u32string lineCells(std::string_view line, int firstColumn, int count);

}  // namespace tui
