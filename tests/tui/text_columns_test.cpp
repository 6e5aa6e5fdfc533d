#include "tui/text_columns.h"

#include <gtest/gtest.h>

#include <string>

#include "tui/text.h"

namespace tui {
namespace {

struct CellsCase {
  const char* line;
  int first;
  int count;
  std::u32string cells;
};

TEST(TextColumns, ShowsLinesAsCells) {
  const char32_t T = wideTrail;
  const CellsCase cases[] = {
      {"ab", 0, 4, U"ab  "},
      // Tabs reach the next multiple of eight columns.
      {"a\tb", 0, 10, U"a       b "},
      {"abcdefgh\tc", 0, 18, U"abcdefgh        c "},
      // Bytes that are not UTF-8 show as their code page 437 characters.
      {"\x82t\x90 \x9c\xff", 0, 6, U"étÉ £\u00A0"},
      {"\xE2\x82", 0, 2, U"Γé"},
      // Control characters as their pictures; valid UTF-8 as itself.
      {"\x1b\x01é", 0, 3, U"←☺é"},
      // Wide characters take two cells; a combining mark joins its letter.
      {"漢e\u0301x", 0, 5, std::u32string{0x6F22, T, U'e', U'x', U' '}},
      // Scrolled: a wide character or tab cut by the left edge shows as blanks.
      {"漢字", 1, 3, std::u32string{U' ', 0x5B57, T}},
      {"\tx", 3, 6, U"     x"},
      {"ab漢", 0, 3, U"ab "},
  };
  for (const CellsCase& c : cases) {
    EXPECT_EQ(lineCells(c.line, c.first, c.count), c.cells)
        << "line: " << c.line << " from " << c.first;
  }
}

TEST(TextColumns, MapsOffsetsAndColumns) {
  const std::string line =
      "a\t漢\x82"
      "e\u0301z";
  // Offsets of the characters and the columns they start at.
  const std::pair<std::size_t, int> starts[] = {{0, 0},  {1, 1},  {2, 8},  {5, 10},
                                                {6, 11}, {9, 12}, {10, 13}};
  for (const auto& [offset, column] : starts) {
    EXPECT_EQ(columnOf(line, offset), column) << "offset " << offset;
    EXPECT_EQ(offsetOfColumn(line, column), offset) << "column " << column;
  }
  // A column inside a tab or a wide character belongs to it.
  EXPECT_EQ(offsetOfColumn(line, 5), 1u);
  EXPECT_EQ(offsetOfColumn(line, 9), 2u);
  EXPECT_EQ(offsetOfColumn(line, 99), line.size());
}

}  // namespace
}  // namespace tui
