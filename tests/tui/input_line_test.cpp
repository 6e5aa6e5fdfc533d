// Input lines: editing, selection, clipboard, scrolling, mouse, data.

#include "tui/input_line.h"

#include <gtest/gtest.h>

#include "tests/tui/dialog_fixture.h"
#include "tui/clipboard.h"
#include "tui/text.h"

namespace tui::test {
namespace {

// Dialog palette entries 19 to 21 in the application palette.
constexpr std::uint8_t lineColor = 0x1F;
constexpr std::uint8_t selectedColor = 0x2F;
constexpr std::uint8_t arrowColor = 0x1A;

using Keys = std::vector<TEvent>;

// Repeats one event, so key(kbRight, kbShift, 3) is Shift-Right pressed three times.
Keys key(std::uint16_t code, std::uint8_t shift = 0, int times = 1) {
  return Keys(static_cast<std::size_t>(times), makeKeyEvent(code, shift));
}
// One event for each code point, not each byte: U"ü" is a single key press although it takes two
// bytes in UTF-8.
Keys chars(std::u32string_view text) {
  Keys out;
  for (char32_t c : text) out.push_back(makeCharEvent(c));
  return out;
}
// Joins key sequences in the order they are pressed, so a case can be written as key(kbHome) +
// chars(U"x"). The left side is taken by value and extended, which leaves the operands of the
// caller unchanged.
Keys operator+(Keys a, const Keys& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// An input line at column 2 of row 2, with a second selectable view that can take the focus away
// from it. The width on screen and the maximum length are separate, as scrolling needs a text
// longer than the line is wide.
struct LineDialog : DialogFixture {
  TInputLine* line = nullptr;
  TView* other = nullptr;
  LineDialog(int width, std::size_t maxLen, std::string_view text) {
    line = add(new TInputLine(TRect(2, 2, 2 + width, 3), maxLen));
    other = add(new TView(TRect(2, 5, 10, 6)));
    other->options |= ofSelectable;
    open();
    line->Select();
    // Set after Select(), so the text starts unselected with the cursor at its end. The cases
    // count from there: one Left in "abc" puts the cursor at 2.
    line->SetText(text);
  }
  void press(const Keys& keys) {
    // Each event is copied because HandleEvent() may change it, and the keys of a case are const.
    // They go straight to the line, so neither the dialog nor the event queue takes part.
    for (TEvent e : keys) line->HandleEvent(e);
  }
};

TEST(InputLine, Editing) {
  struct Case {
    const char* what;
    const char* start;
    std::size_t maxLen;
    Keys keys;
    const char* text;
    // Cursor and selection are counted in characters, not bytes. In "été", Left and Backspace
    // leave "éé" with the cursor at 1, and "ü" moves it to 2, where a byte count would give 4.
    std::size_t cursor;
    // The start is the lower end whichever way the selection was made: Shift-Home from 6 gives 0
    // to 6 with the cursor at 0. Both are 0 when nothing is selected.
    std::size_t selStart, selEnd;
  };
  // Word moves go to the starts of words: in "ab cd ef" two Ctrl-Left go from 8 to 6 to 3, and
  // Ctrl-Right returns to 6. In "abc def" Ctrl-Left stops at 4, so Shift-End and Del leave "abc "
  // with its blank.
  const Case cases[] = {
      {"typing appends", "abc", 20, chars(U"d"), "abcd", 4, 0, 0},
      {"Home then typing inserts", "abc", 20, key(kbHome) + chars(U"x"), "xabc", 1, 0, 0},
      {"Backspace removes before the cursor", "abc", 20, key(kbLeft) + key(kbBack), "ac", 1, 0, 0},
      {"Backspace at the start does nothing", "abc", 20, key(kbHome) + key(kbBack), "abc", 0, 0, 0},
      {"Del removes at the cursor", "abc", 20, key(kbHome) + key(kbDel), "bc", 0, 0, 0},
      {"Del at the end does nothing", "abc", 20, key(kbDel), "abc", 3, 0, 0},
      {"Right stops at the end", "ab", 20, key(kbRight, 0, 3), "ab", 2, 0, 0},
      {"Shift-Right selects", "abc", 20, key(kbHome) + key(kbRight, kbShift, 2), "abc", 2, 0, 2},
      {"typing replaces the selection", "abc", 20,
       key(kbHome) + key(kbRight, kbShift, 2) + chars(U"z"), "zc", 1, 0, 0},
      {"Shift-Home selects back to the start", "abc def", 20, key(kbLeft) + key(kbHome, kbShift),
       "abc def", 0, 0, 6},
      {"Shift-Left shrinks a selection made to the right", "abcd", 20,
       key(kbHome) + key(kbRight, kbShift, 3) + key(kbLeft, kbShift), "abcd", 2, 0, 2},
      {"a plain move drops the selection", "abc", 20,
       key(kbHome) + key(kbRight, kbShift) + key(kbRight), "abc", 2, 0, 0},
      {"Del removes the selection", "abc def", 20,
       key(kbCtrlLeft) + key(kbEnd, kbShift) + key(kbDel), "abc ", 4, 0, 0},
      {"Ctrl-Left and Ctrl-Right move by word", "ab cd ef", 20,
       key(kbCtrlLeft, 0, 2) + key(kbCtrlRight), "ab cd ef", 6, 0, 0},
      {"Ctrl-Y empties the line", "abc", 20, key(ctrlCode(U'y')), "", 0, 0, 0},
      {"Ins overwrites", "abc", 20, key(kbHome) + key(kbIns) + chars(U"xy"), "xyc", 2, 0, 0},
      {"overwrite at the end appends", "abc", 20, key(kbIns) + chars(U"d"), "abcd", 4, 0, 0},
      {"Ins twice inserts again", "abc", 20, key(kbHome) + key(kbIns, 0, 2) + chars(U"x"), "xabc",
       1, 0, 0},
      {"the maximum length holds", "abc", 4, chars(U"def"), "abcd", 4, 0, 0},
      {"UTF-8 characters are one each", "été", 20, key(kbLeft) + key(kbBack) + chars(U"ü"), "éüé",
       2, 0, 0},
      {"Alt letters are not typed", "abc", 20, key(altCode(U'x')), "abc", 3, 0, 0},
  };
  for (const Case& c : cases) {
    // A new line for each case, so the overwrite mode that Ins switches on does not reach the next
    // one.
    LineDialog d(20, c.maxLen, c.start);
    d.press(c.keys);
    EXPECT_EQ(d.line->data(), c.text) << c.what;
    EXPECT_EQ(d.line->curPos(), c.cursor) << c.what;
    EXPECT_EQ(d.line->selStart(), c.selStart) << c.what;
    EXPECT_EQ(d.line->selEnd(), c.selEnd) << c.what;
  }
}

TEST(InputLine, LeavesDialogKeysAlone) {
  LineDialog d(20, 20, "abc");
  for (std::uint16_t code : {kbEnter, kbEsc, kbTab, kbUp, kbDown, kbF2}) {
    TEvent e = makeKeyEvent(code);
    d.line->HandleEvent(e);
    // An event that is still evKeyDown was not consumed, which leaves these keys to the dialog,
    // for instance Tab to change the focus and Enter for the default button.
    EXPECT_EQ(e.what, evKeyDown) << code;
  }
}

TEST(InputLine, ClipboardKeys) {
  struct Case {
    const char* what;
    const char* start;
    const char* clipboardBefore;
    Keys keys;
    const char* text;
    const char* clipboard;
  };
  // The maximum length is 10 in each case, so "abcdefgh" has room for two characters of "123456".
  // A paste never alters the clipboard: after "one" is taken from two lines, it still holds both.
  const Case cases[] = {
      {"Shift-Del cuts", "abcdef", "", key(kbHome) + key(kbRight, kbShift, 3) + key(kbShiftDel),
       "def", "abc"},
      {"Ctrl-Ins copies", "abcdef", "", key(kbHome) + key(kbRight, kbShift, 2) + key(kbCtrlIns),
       "abcdef", "ab"},
      {"Shift-Ins pastes at the cursor", "abc", "XY", key(kbLeft) + key(kbShiftIns), "abXYc", "XY"},
      {"paste replaces the selection", "abc", "Z", key(kbHome, kbShift) + key(kbShiftIns), "Z",
       "Z"},
      {"paste takes the first line only", "", "one\r\ntwo", key(kbShiftIns), "one", "one\r\ntwo"},
      {"paste is cut at the maximum length", "abcdefgh", "123456", key(kbShiftIns), "abcdefgh12",
       "123456"},
      {"cut without a selection keeps the clipboard", "abc", "old", key(kbShiftDel), "abc", "old"},
      {"Shift with Del cuts as well", "abc", "", key(kbHome, kbShift) + key(kbDel, kbShift), "",
       "abc"},
  };
  for (const Case& c : cases) {
    // The clipboard lies outside the dialog and outlives it, so each case sets its own starting
    // text.
    setClipboardText(c.clipboardBefore);
    LineDialog d(20, 10, c.start);
    d.press(c.keys);
    EXPECT_EQ(d.line->data(), c.text) << c.what;
    EXPECT_EQ(clipboardText(), c.clipboard) << c.what;
  }
  // Emptied so that no later test starts with the text of the last case.
  setClipboardText("");
}

TEST(InputLine, APasteFromTheTerminalTakesItsFirstLine) {
  struct Case {
    const char* what;
    const char* start;
    Keys before;
    std::string pasted;
    const char* text;
  };
  const Case cases[] = {
      {"at the cursor", "abc", key(kbEnd) + key(kbLeft), "XY", "abXYc"},
      {"over the selection", "abc", key(kbHome, kbShift), "Z", "Z"},
      {"up to the first line end", "", {}, "one.asm\rtwo.asm\r", "one.asm"},
      {"without control characters", "", {}, "a\tb\033c\nd", "abc"},
      {"cut at the maximum length", "abcdefgh", key(kbEnd), "123456", "abcdefgh12"},
  };
  for (const Case& c : cases) {
    LineDialog d(20, 10, c.start);
    d.press(c.before + Keys{makePasteEvent(c.pasted)});
    EXPECT_EQ(d.line->data(), c.text) << c.what;
  }
}

TEST(InputLine, ACopyOrCutAlsoGoesToTheTerminalsClipboard) {
  LineDialog d(20, 10, "abcdef");
  d.press(key(kbHome) + key(kbRight, kbShift, 2) + key(kbCtrlIns) + key(kbEnd) +
          key(kbLeft, kbShift) + key(kbShiftDel));
  EXPECT_EQ(d.terminal.clipboardCopies(), (std::vector<std::string>{"ab", "f"}));
  setClipboardText("");
}

TEST(InputLine, ScrollsToKeepTheCursorInView) {
  struct Case {
    const char* what;
    Keys keys;
    const char* shown;
    int cursorColumn;
  };
  // Ten columns: an arrow column on each side and eight of text.
  const Case cases[] = {
      {"typed past the width", chars(U"abcdefghijkl"), "◄efghijkl ", 9},
      {"Home goes back to the start", chars(U"abcdefghijkl") + key(kbHome), " abcdefgh►", 1},
      {"Left at the first shown character scrolls by one",
       chars(U"abcdefghijkl") + key(kbLeft, 0, 9), "◄defghijk►", 1},
      {"short text does not scroll", chars(U"abc"), " abc      ", 4},
      {"exactly eight characters", chars(U"abcdefgh"), " abcdefgh ", 9},
  };
  // After twelve characters the cursor is at 12. With eight text columns the first character shown
  // is number 4, "e", and the cursor stands in column 9, which is the right arrow's column and
  // free at the end of the text. Nine times Left then takes the cursor to 3, one before the first
  // shown, and the line scrolls by just one.
  for (const Case& c : cases) {
    LineDialog d(10, 30, "");
    d.press(c.keys);
    EXPECT_EQ(d.text(2, 2, 10), c.shown) << c.what;
    // The cursor column of a case is relative to the line, which begins at column 2.
    EXPECT_EQ(d.cursor(), (TPoint{2 + c.cursorColumn, 2})) << c.what;
  }
}

// The cells of the line as a text, "·" standing for the second cell of a
// wide character (wideTrail).
std::u32string lineCells(LineDialog& d, int width) {
  d.app.Redraw();
  std::u32string out;
  for (int x = 0; x < width; ++x) {
    TPoint p = d.dialog->MakeGlobal(TPoint{2 + x, 2});
    char32_t c = d.app.screen().at(p.x, p.y).ch;
    out.push_back(c == wideTrail ? U'·' : c);
  }
  return out;
}

TEST(InputLine, WideCombiningAndInvalidCharactersTakeTheirCells) {
  struct Case {
    const char* what;
    const char* start;
    Keys keys;
    std::u32string cells;
    int cursorColumn;
    std::size_t curPos;
  };
  // Ten columns: an arrow column on each side and eight of text.
  const Case cases[] = {
      {"wide characters take two cells", "日本語", {}, U" 日·本·語·   ", 7, 3},
      {"Left steps over a wide character", "日本語", key(kbLeft), U" 日·本·語·   ", 5, 2},
      {"scrolling counts columns", "abcdefg日", {}, U"◄bcdefg日· ", 9, 8},
      {"a wide character that does not fit is left out whole", "abcdefg日", key(kbHome),
       U" abcdefg ►", 1, 0},
      {"scrolling one character left from there", "abcdefg日", key(kbHome) + key(kbRight, 0, 8),
       U"◄bcdefg日· ", 9, 8},
      {"combining marks take no cell", "e\u0301te\u0301", {}, U" ete      ", 4, 3},
      {"Left steps over a mark with its character", "e\u0301te\u0301", key(kbLeft), U" ete      ",
       3, 2},
      {"invalid bytes show as one replacement cell each",
       "a\xFF\x80"
       "b",
       {},
       U" a\uFFFD\uFFFDb     ",
       5,
       4},
      {"an overlong form is one cell per byte", "\xC0\xAF", {}, U" \uFFFD\uFFFD       ", 3, 2},
  };
  for (const Case& c : cases) {
    LineDialog d(10, 30, c.start);
    d.press(c.keys);
    EXPECT_EQ(encodeUtf8(lineCells(d, 10)), encodeUtf8(c.cells)) << c.what;
    EXPECT_EQ(d.cursor(), (TPoint{2 + c.cursorColumn, 2})) << c.what;
    EXPECT_EQ(d.line->curPos(), c.curPos) << c.what;
    EXPECT_EQ(d.line->data(), c.start) << c.what << ": the bytes are kept";
  }
}

TEST(InputLine, EditsWholeCharacters) {
  struct Case {
    const char* what;
    const char* start;
    Keys keys;
    const char* text;
  };
  const Case cases[] = {
      {"Backspace removes a mark with its character", "te\u0301", key(kbBack), "t"},
      {"Del removes a wide character", "日本", key(kbHome) + key(kbDel), "本"},
      {"Backspace removes one invalid byte, the others stay",
       "a\xFF\xFE"
       "b",
       key(kbLeft) + key(kbBack),
       "a\xFF"
       "b"},
      {"overwrite replaces a whole wide character", "日本", key(kbHome) + key(kbIns) + chars(U"x"),
       "x本"},
      {"typing after a wide character", "日", chars(U"本"), "日本"},
      {"Shift-Left selects a wide character, typing replaces it", "日本",
       key(kbLeft, kbShift) + chars(U"x"), "日x"},
  };
  for (const Case& c : cases) {
    LineDialog d(20, 20, c.start);
    d.press(c.keys);
    EXPECT_EQ(d.line->data(), c.text) << c.what;
  }
}

TEST(InputLine, MouseAndSelectionOnWideCharacters) {
  // The line is at columns 2 to 11 of row 2; 日 takes columns 3 and 4, 本 5
  // and 6, 語 7 and 8.
  struct Case {
    int column;
    std::size_t curPos;
  };
  for (Case c : {Case{3, 0}, Case{4, 0}, Case{6, 1}, Case{7, 2}, Case{9, 3}, Case{11, 3}}) {
    LineDialog d(10, 30, "日本語");
    d.click(TPoint{c.column, 2});
    d.run();
    EXPECT_EQ(d.line->curPos(), c.curPos) << "click at column " << c.column;
  }
  LineDialog d(10, 30, "日本語");
  d.press(key(kbLeft, kbShift));
  EXPECT_EQ(
      d.colors(2, 2, 10),
      (std::vector<std::uint8_t>{lineColor, lineColor, lineColor, lineColor, lineColor,
                                 selectedColor, selectedColor, lineColor, lineColor, lineColor}));
}

TEST(InputLine, DrawsSelectionAndArrowsInTheirColours) {
  LineDialog d(10, 30, "abcdefghijkl");
  // Selects "kl", characters 10 and 11. With "e" first in view they fall in columns 7 and 8 of the
  // line, just before the empty arrow column, which keeps the line's colour.
  d.press(key(kbLeft, kbShift, 2));
  EXPECT_EQ(d.text(2, 2, 10), "◄efghijkl ");
  EXPECT_EQ(
      d.colors(2, 2, 10),
      (std::vector<std::uint8_t>{arrowColor, lineColor, lineColor, lineColor, lineColor, lineColor,
                                 lineColor, selectedColor, selectedColor, lineColor}));
  EXPECT_TRUE(d.app.screen().cursorVisible());
}

TEST(InputLine, TheCursorIsAnUnderlineWhileInsertingAndABlockWhileOverwriting) {
  LineDialog d(20, 20, "abc");
  d.terminal.pushProbe([&] {
    ASSERT_NE(d.terminal.lastScreen(), nullptr);
    EXPECT_EQ(d.terminal.lastScreen()->cursorShape(), CursorShape::underline) << "insert";
  });
  d.keys({kbIns});
  d.terminal.pushProbe([&] {
    EXPECT_EQ(d.terminal.lastScreen()->cursorShape(), CursorShape::block) << "overwrite";
    EXPECT_TRUE(d.terminal.lastScreen()->cursorVisible());
  });
  d.keys({kbIns});
  d.terminal.pushProbe([&] {
    EXPECT_EQ(d.terminal.lastScreen()->cursorShape(), CursorShape::underline) << "insert again";
  });
  d.run();
  EXPECT_FALSE(d.line->overwrite());
}

TEST(InputLine, SelectingTheLineSelectsItsText) {
  LineDialog d(20, 20, "name");
  d.other->Select();
  // Losing the focus drops the selection, so the one seen after the next Select() was made by that
  // call and is not a leftover.
  EXPECT_EQ(d.line->selEnd(), 0u);
  d.line->Select();
  EXPECT_EQ(d.line->selStart(), 0u);
  EXPECT_EQ(d.line->selEnd(), 4u);
  EXPECT_EQ(d.line->curPos(), 4u);
  d.type(U"x");
  d.run();
  // The typed letter replaced the whole text, because gaining the focus had selected it.
  EXPECT_EQ(d.line->data(), "x");
}

TEST(InputLine, MouseClicksDragsAndArrows) {
  // The line is at columns 2 to 11 of row 2; its text starts at column 3.
  {
    LineDialog d(10, 30, "abcdef");
    // Column 5 is two beyond the first text column, 3, hence position 2.
    d.click(TPoint{5, 2});
    d.run();
    EXPECT_EQ(d.line->curPos(), 2u) << "click";
    // Column 11 is the right arrow's column. All of the text is in view, so the line does not
    // scroll and the cursor goes to the end, 6.
    d.click(TPoint{11, 2});
    d.run();
    EXPECT_EQ(d.line->curPos(), 6u) << "click past the end";
  }
  {
    LineDialog d(10, 30, "abcdef");
    // The press at column 4 sets the anchor at 1 and the move to column 7 takes the other end to
    // 4.
    d.mouse(evMouseDown, TPoint{4, 2});
    d.mouse(evMouseMove, TPoint{7, 2});
    d.mouse(evMouseUp, TPoint{7, 2});
    d.run();
    EXPECT_EQ(d.line->selStart(), 1u) << "drag";
    EXPECT_EQ(d.line->selEnd(), 4u) << "drag";
  }
  {
    LineDialog d(10, 30, "abcdef");
    d.click(TPoint{4, 2});
    // The true marks this click as the second of a double click, which selects the whole text and
    // not just a position.
    d.click(TPoint{4, 2}, true);
    d.run();
    EXPECT_EQ(d.line->selEnd(), 6u) << "double click";
  }
  {
    LineDialog d(10, 30, "abcdefghijkl");
    ASSERT_EQ(d.line->firstPos(), 4u);
    // The press and the two repeats scroll by one character each, taking the first shown from 4 to
    // 1.
    d.mouse(evMouseDown, TPoint{2, 2});
    d.mouse(evMouseAuto, TPoint{2, 2});
    d.mouse(evMouseAuto, TPoint{2, 2});
    d.mouse(evMouseUp, TPoint{2, 2});
    d.run();
    EXPECT_EQ(d.line->firstPos(), 1u) << "left arrow held";
  }
  {
    LineDialog d(10, 30, "abcdefghijkl");
    // Home brings the first shown character back to 0, so that column 5 means position 2 at the
    // press.
    d.press(key(kbHome));
    d.mouse(evMouseDown, TPoint{5, 2});
    // Column 12 is just outside the line. Each repeat there scrolls by one, and the selection
    // follows the right edge: first shown 2 plus eight text columns is 10.
    d.mouse(evMouseAuto, TPoint{12, 2});
    d.mouse(evMouseAuto, TPoint{12, 2});
    d.mouse(evMouseUp, TPoint{12, 2});
    d.run();
    EXPECT_EQ(d.line->firstPos(), 2u) << "drag past the right edge";
    EXPECT_EQ(d.line->selStart(), 2u);
    EXPECT_EQ(d.line->selEnd(), 10u);
  }
}

TEST(InputLine, DataTransfer) {
  LineDialog d(20, 5, "");
  // The record holds one value more than the dialog uses: the line takes the first, and the plain
  // view takes none.
  DataRecord record{std::string("ab"), std::uint32_t{3}};
  d.dialog->SetData(record);
  EXPECT_EQ(d.line->data(), "ab");
  // Text set through a record comes selected, unlike text set through SetText() in the fixture.
  EXPECT_EQ(d.line->selEnd(), 2u);
  d.line->SetText("xyz");
  DataRecord out;
  d.dialog->GetData(out);
  // The plain view adds nothing to the record, so the line's text is its only value.
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(std::get<std::string>(out[0]), "xyz");

  // The maximum length of 5 also holds for data from a record: the text is cut to "abcde".
  DataRecord longer{std::string("abcdefgh")};
  d.line->SetData(longer, 0);
  EXPECT_EQ(d.line->data(), "abcde");

  // A value of another type is passed over in both directions: the line keeps its text and the
  // record keeps its number.
  DataRecord wrong{std::uint32_t{7}};
  d.line->SetData(wrong, 0);
  d.line->GetData(wrong, 0);
  EXPECT_EQ(d.line->data(), "abcde");
  EXPECT_EQ(std::get<std::uint32_t>(wrong[0]), 7u);
  // With no value at index 0 the line neither reads nor writes, and it does not make the record
  // longer.
  DataRecord empty;
  d.line->GetData(empty, 0);
  d.line->SetData(empty, 0);
  EXPECT_TRUE(empty.empty());
}

}  // namespace
}  // namespace tui::test
