/*
 * Turns a line's bytes into what an editor shows and maps between byte offsets and display
 * columns. shownChar measures a single character; columnOf, offsetOfColumn and lineCells walk from
 * the line's start and pass it the running column, because a tab's width depends on where it
 * begins.
 */
#include "tui/text_columns.h"

#include "tui/text.h"

namespace tui {

ShownChar shownChar(std::string_view line, std::size_t at, int column) {
  if (at >= line.size()) return ShownChar{};
  // Plain ASCII not followed by a combining mark, the common case.
  auto b = static_cast<unsigned char>(line[at]);
  // A next byte below 0x80 is ASCII, so it cannot begin a combining mark.
  if (b >= 0x20 && b < 0x7F &&
      (at + 1 == line.size() || static_cast<unsigned char>(line[at + 1]) < 0x80)) {
    return ShownChar{1, 1, b};
  }
  std::size_t length = nextChar(line, at) - at;
  // A tab at column 3 is 8 - 3 = 5 wide; at column 8 it is a full 8.
  if (line[at] == '\t') return ShownChar{length, tabWidth - column % tabWidth, U' '};
  DecodedChar d = decodeChar(line, at);
  if (!d.valid) return ShownChar{length, 1, cp437ToUnicode(static_cast<std::uint8_t>(line[at]))};
  CellChar c = cellChar(line, at);
  return ShownChar{length, c.width, c.shown};
}

int columnOf(std::string_view line, std::size_t offset) {
  int column = 0;
  for (std::size_t p = 0; p < line.size();) {
    ShownChar c = shownChar(line, p, column);
    if (p + c.length > offset) return column;
    column += c.width;
    p += c.length;
  }
  return column;
}

std::size_t offsetOfColumn(std::string_view line, int column) {
  int x = 0;
  for (std::size_t p = 0; p < line.size();) {
    ShownChar c = shownChar(line, p, x);
    if (x + c.width > column) return p;
    x += c.width;
    p += c.length;
  }
  return line.size();
}

std::u32string lineCells(std::string_view line, int firstColumn, int count) {
  std::u32string cells(static_cast<std::size_t>(std::max(count, 0)), U' ');
  int end = firstColumn + count;
  int x = 0;
  for (std::size_t p = 0; p < line.size() && x < end;) {
    ShownChar c = shownChar(line, p, x);
    // With firstColumn 10, a wide character at column 9 is not whole, so its visible half stays
    // blank.
    bool whole = x >= firstColumn && x + c.width <= end;
    for (int k = 0; k < c.width; ++k) {
      int cell = x + k - firstColumn;
      if (cell < 0 || cell >= count) continue;
      char32_t shown = U' ';
      if (whole) shown = k == 0 ? c.shown : c.width == 2 ? wideTrail : U' ';
      cells[static_cast<std::size_t>(cell)] = shown;
    }
    x += c.width;
    p += c.length;
  }
  return cells;
}

}  // namespace tui
