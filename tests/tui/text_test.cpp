#include "tui/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tui/draw_buffer.h"
#include "tui/screen.h"
#include "tui/static_text.h"

namespace tui {
namespace {

// The characters of a text as nextChar splits it, with their widths.
std::vector<std::pair<std::string, int>> characters(std::string_view text) {
  std::vector<std::pair<std::string, int>> out;
  for (std::size_t p = 0; p < text.size(); p = nextChar(text, p)) {
    out.emplace_back(std::string(text.substr(p, nextChar(text, p) - p)), cellChar(text, p).width);
  }
  return out;
}

struct TextCase {
  const char* text;
  std::vector<std::pair<std::string, int>> characters;
  std::u32string codes;  // decodeUtf8
};

TEST(Text, SplitsCharactersAndMeasuresThem) {
  const TextCase cases[] = {
      {"ab", {{"a", 1}, {"b", 1}}, U"ab"},
      // A stray continuation byte is one replacement cell.
      {"\x80"
       "abc",
       {{"\x80", 1}, {"a", 1}, {"b", 1}, {"c", 1}},
       U"\uFFFDabc"},
      // Overlong forms, a surrogate, a value above U+10FFFF, a cut sequence: one cell per byte.
      {"\xC0\xAF", {{"\xC0", 1}, {"\xAF", 1}}, U"\uFFFD\uFFFD"},
      {"\xE0\x80\xAF", {{"\xE0", 1}, {"\x80", 1}, {"\xAF", 1}}, U"\uFFFD\uFFFD\uFFFD"},
      {"\xED\xA0\x80", {{"\xED", 1}, {"\xA0", 1}, {"\x80", 1}}, U"\uFFFD\uFFFD\uFFFD"},
      {"\xF4\x90\x80\x80",
       {{"\xF4", 1}, {"\x90", 1}, {"\x80", 1}, {"\x80", 1}},
       U"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"\xE2\x82", {{"\xE2", 1}, {"\x82", 1}}, U"\uFFFD\uFFFD"},
      // Valid sequences of each length; wide characters take two cells.
      {"é€😀", {{"é", 1}, {"€", 1}, {"😀", 2}}, U"é€😀"},
      {"漢字", {{"漢", 2}, {"字", 2}}, U"漢字"},
      // Combining marks join the character before them.
      {"e\u0301x", {{"e\u0301", 1}, {"x", 1}}, U"e\u0301x"},
      {"a\u0300\u0323b", {{"a\u0300\u0323", 1}, {"b", 1}}, U"a\u0300\u0323b"},
      // A mark with nothing before it stands alone.
      {"\u0301a", {{"\u0301", 1}, {"a", 1}}, U"\u0301a"},
      // Control characters show as pictures, one cell each.
      {"\t\x1b", {{"\t", 1}, {"\x1b", 1}}, U"\t\x1b"},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(characters(c.text), c.characters) << "text: " << c.text;
    EXPECT_EQ(decodeUtf8(c.text), c.codes) << "text: " << c.text;
    int width = 0;
    for (const auto& character : c.characters) width += character.second;
    EXPECT_EQ(textWidth(c.text), width) << "text: " << c.text;
  }
}

TEST(Text, PrevCharIsTheInverseOfNextChar) {
  const char* texts[] = {
      ("\x80"
       "abc"),  // two literals: "\x80abc" would read as one escape
      "é€😀漢", "e\u0301\u0302x\xE2\x82y", "\u0301\u0301a", "\xF0\x9F\x98"};
  for (std::string_view text : texts) {
    std::vector<std::size_t> forward;
    for (std::size_t p = 0; p < text.size(); p = nextChar(text, p)) forward.push_back(p);
    std::vector<std::size_t> backward;
    for (std::size_t p = text.size(); p > 0;)
      backward.insert(backward.begin(), p = prevChar(text, p));
    EXPECT_EQ(backward, forward) << "text: " << text;
  }
}

TEST(Text, WidthsComeFromTheCLibrary) {
  EXPECT_EQ(charWidth(U'a'), 1);
  EXPECT_EQ(charWidth(0x301), 0);
  EXPECT_EQ(charWidth(0x6F22), 2);
  EXPECT_EQ(charWidth(0xFF21), 2);  // fullwidth A
  EXPECT_EQ(charWidth(0x200B), 0);  // zero-width space
  EXPECT_EQ(charWidth(0x80), 1);    // unprintable, shown as a replacement
  EXPECT_EQ(cellChar("\xC2\x80", 0).shown, replacementChar);
}

TEST(Text, CutsToAWidth) {
  EXPECT_EQ(prefixForWidth("漢字ab", 3), 3u);
  EXPECT_EQ(prefixForWidth("漢字ab", 4), 6u);
  EXPECT_EQ(prefixForWidth("e\u0301e\u0301", 1), 3u);
  EXPECT_EQ(cstrLen("~漢~字"), 4);
}

TEST(Text, FoldsCase) {
  EXPECT_EQ(foldCase(U'A'), U'a');
  EXPECT_EQ(foldCase(U'É'), U'é');
  EXPECT_EQ(foldCase(U'Ω'), U'ω');
  EXPECT_EQ(foldCase(U'1'), U'1');
}

TEST(DrawBuffer, WideCharactersTakeTwoCellsAndInvalidBytesOne) {
  TDrawBuffer b(6);
  b.MoveChar(0, U'.', 7, 6);
  EXPECT_EQ(b.MoveStr(0,
                      "a漢\x80"
                      "e\u0301",
                      7),
            5);
  std::u32string cells;
  for (int i = 0; i < b.width(); ++i) cells.push_back(b[i].ch);
  EXPECT_EQ(cells, (std::u32string{U'a', 0x6F22, wideTrail, replacementChar, U'e', U'.'}));
  // Half a wide character at the right edge shows as a blank.
  TDrawBuffer c(3);
  c.MoveStr(0, "ab漢", 7);
  EXPECT_EQ(c[2].ch, U' ');
}

TEST(Screen, RowTextsLeaveOutTheSecondHalfOfWideCharacters) {
  Screen screen(4, 1);
  screen.at(0, 0).ch = 0x6F22;
  screen.at(1, 0).ch = wideTrail;
  EXPECT_EQ(screen.rowText(0), "漢  ");
}

TEST(BreakText, CountsColumnsNotBytes) {
  auto texts = [](const std::vector<TextLine>& lines) {
    std::vector<std::string> out;
    for (const TextLine& line : lines)
      out.push_back(std::string(static_cast<std::size_t>(line.indent), ' ') + line.text);
    return out;
  };
  EXPECT_EQ(texts(breakText("漢字 漢字", 5, 9)), (std::vector<std::string>{"漢字", "漢字"}));
  EXPECT_EQ(texts(breakText("漢字漢", 3, 9)), (std::vector<std::string>{"漢", "字", "漢"}));
  EXPECT_EQ(texts(breakText("\x03"
                            "漢",
                            6, 9)),
            (std::vector<std::string>{"  漢"}));
  EXPECT_EQ(texts(breakText("é́té x", 4, 9)), (std::vector<std::string>{"é́té", "x"}));
}

}  // namespace
}  // namespace tui
