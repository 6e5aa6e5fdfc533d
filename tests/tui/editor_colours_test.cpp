// An editor's rows coloured by a LineColourer, the selection over them, and
// the marked line that follows the text until its own line changes.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/tui/test_app.h"
#include "tui/editor.h"
#include "tui/keys.h"
#include "tui/window.h"

namespace tui::test {
namespace {

// Control codes number the letters from 1, so Ctrl-Y is 25; subtracting 'Y' and adding 'U' gives
// 21, Ctrl-U.
constexpr std::uint16_t ctrlY = 'Y' - 'A' + 1;

// Upper-case letters in colour 3, digits in 4, a tab in 5; the rest keeps 1.
class LetterColourer final : public LineColourer {
 public:
  // Colours are set by byte, not by screen column, so the vector must hold at least one entry for
  // each byte of text. Bytes of multibyte characters fall in none of the ranges and keep the
  // colour they came with.
  void colourLine(std::size_t /*line*/, std::string_view text,
                  std::vector<std::uint8_t>& colours) override {
    ++calls;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      if (c >= 'A' && c <= 'Z') colours[i] = 3;
      if (c >= '0' && c <= '9') colours[i] = 4;
      if (c == '\t') colours[i] = 5;
    }
  }
  // Counts calls, one for each line coloured, so that a test can bound the work done for a
  // repaint.
  int calls = 0;
};

// A bare editor in a plain window. Keys go straight to the editor's HandleEvent, without the event
// loop; the loop runs only in rowAttributes, when a test needs something painted.
struct EditorFixture {
  EditorFixture() : app(terminal) {
    window = new TWindow(TRect(0, 0, 30, 8), "E", wnNoNumber);
    // Inside the frame of a 30 by 8 window this leaves 28 columns and 6 rows, the numbers the
    // tests below count on.
    editor = new TEditor(TRect(1, 1, 29, 7), nullptr, nullptr, nullptr);
    window->Insert(editor);
    app.deskTop()->Insert(window);
  }
  /// Attributes of the editor's row y, columns 0 to count - 1, as drawn.
  std::vector<std::uint8_t> rowAttributes(int y, int count) {
    std::vector<std::uint8_t> attrs;
    // The screen is read from inside the loop. The probe holds references to this function's
    // locals, so it has to run before Run returns.
    terminal.pushProbe([&] {
      const TPoint origin = editor->MakeGlobal({0, y});
      attrs = app.screen().attributes(origin.x, origin.y, count);
    });
    app.Run();
    return attrs;
  }
  void key(std::uint16_t code) {
    TEvent event = makeKeyEvent(code);
    editor->HandleEvent(event);
  }
  // Takes ASCII only, since a single byte is cast to a whole code point.
  void type(char c) {
    TEvent event = makeCharEvent(static_cast<char32_t>(c));
    editor->HandleEvent(event);
  }
  // The column is a byte offset added to the line's start without any check against the line's
  // length.
  void moveToLine(std::size_t line, std::size_t column = 0) {
    editor->state().moveTo(editor->state().buffer().lineStart(line) + column, false);
  }

  // Members are built in the order declared, so the terminal must stay above app, whose
  // constructor receives it.
  MemoryTerminal terminal{80, 25};
  TestApp app;
  TWindow* window = nullptr;
  TEditor* editor = nullptr;
};

// Turns a colour index, as a colourer writes it, into the attribute expected on screen. The cast
// is there because MapColor is called through a const reference; the editors passed in are not
// const themselves.
std::uint8_t colourOf(const TEditor& editor, std::uint8_t index) {
  return const_cast<TEditor&>(editor).MapColor(index);
}

TEST(EditorColours, TheColourerColoursTheColumnsOfEachCharacter) {
  EditorFixture f;
  ASSERT_TRUE(f.editor->SetText("\tA1 b\n"));
  auto colourer = std::make_unique<LetterColourer>();
  f.editor->SetLineColourer(std::move(colourer));
  const std::uint8_t text = colourOf(*f.editor, 1);
  const std::uint8_t letter = colourOf(*f.editor, 3);
  const std::uint8_t digit = colourOf(*f.editor, 4);
  const std::uint8_t tab = colourOf(*f.editor, 5);
  // The further entries are new ones at the end of the window palette.
  EXPECT_EQ(letter, 0x17);
  EXPECT_EQ(colourOf(*f.editor, 6), 0x1F);
  EXPECT_EQ(colourOf(*f.editor, 13), 0x4F);
  EXPECT_EQ(text, 0x1E);
  // The tab is one byte but fills columns 0 to 7, so its single colour entry spreads over eight
  // cells. 'A' and '1' follow in columns 8 and 9, and the cells past the line's end have the plain
  // text colour.
  const std::vector<std::uint8_t> expected = {tab, tab,    tab,   tab,  tab,  tab,  tab,
                                              tab, letter, digit, text, text, text, text};
  EXPECT_EQ(f.rowAttributes(0, 14), expected);
}

// The literal is in pieces because a hex escape takes in every hex digit after it: an 'A' or '1'
// written directly behind one would become part of the escape.
TEST(EditorColours, HorizontalScrollAndWideCharactersKeepTheirColours) {
  EditorFixture f;
  // "é" takes two bytes and one column, "日" three bytes and two columns.
  ASSERT_TRUE(
      f.editor->SetText("\xC3\xA9"
                        "A\xE6\x97\xA5"
                        "1"));
  f.editor->SetLineColourer(std::make_unique<LetterColourer>());
  const std::uint8_t text = colourOf(*f.editor, 1);
  const std::uint8_t letter = colourOf(*f.editor, 3);
  const std::uint8_t digit = colourOf(*f.editor, 4);
  // Column 0 is "é", 1 is 'A', 2 and 3 are the wide character, 4 is the digit and 5 lies past the
  // end. Using byte offsets as columns would put the letter colour in column 2.
  EXPECT_EQ(f.rowAttributes(0, 6),
            (std::vector<std::uint8_t>{text, letter, text, text, digit, text}));
}

TEST(EditorColours, SelectionAndMarkedLineGoOverTheColourer) {
  EditorFixture f;
  ASSERT_TRUE(f.editor->SetText("AB CD\nEF\n"));
  f.editor->SetLineColourer(std::make_unique<LetterColourer>());
  f.editor->state().select(1, 4);  // "B C"
  const std::uint8_t text = colourOf(*f.editor, 1);
  const std::uint8_t selected = colourOf(*f.editor, 2);
  const std::uint8_t letter = colourOf(*f.editor, 3);
  const std::uint8_t marked = colourOf(*f.editor, 13);
  EXPECT_EQ(f.rowAttributes(0, 6),
            (std::vector<std::uint8_t>{letter, selected, selected, selected, letter, text}));
  f.editor->MarkLine(1);
  // The whole row, past the line's end too; no letter colour on it.
  EXPECT_EQ(f.rowAttributes(1, 28), std::vector<std::uint8_t>(28, marked));
  f.editor->state().select(6, 7);  // "E"
  const std::vector<std::uint8_t> row = f.rowAttributes(1, 3);
  EXPECT_EQ(row, (std::vector<std::uint8_t>{selected, marked, marked}));
}

TEST(EditorColours, OnlyTheShownRowsAreColoured) {
  EditorFixture f;
  std::string text;
  for (int i = 0; i < 1000; ++i) text += "LINE\n";
  ASSERT_TRUE(f.editor->SetText(text));
  auto colourer = std::make_unique<LetterColourer>();
  // The editor takes ownership below, so this plain pointer is kept to read the counter and is
  // good only while the editor keeps the colourer.
  LetterColourer* seen = colourer.get();
  f.editor->SetLineColourer(std::move(colourer));
  // Drops whatever calls installing the colourer may have caused, leaving only those of the
  // repaint.
  seen->calls = 0;
  f.rowAttributes(0, 1);
  EXPECT_GT(seen->calls, 0);
  EXPECT_LE(seen->calls, 6 * 2);  // six rows, drawn at most twice
}

TEST(EditorColours, TheMarkedLineFollowsTheTextUntilItsLineChanges) {
  struct Case {
    const char* what;
    std::function<void(EditorFixture&)> edit;
    std::size_t marked;  // after the edit; TEditor::noLine when gone
  };
  const std::size_t gone = TEditor::noLine;
  const Case cases[] = {
      {"typing above",
       [](EditorFixture& f) {
         f.moveToLine(0);
         f.type('x');
       },
       2},
      {"typing below",
       [](EditorFixture& f) {
         f.moveToLine(3);
         f.type('x');
       },
       2},
      {"Enter above",
       [](EditorFixture& f) {
         f.moveToLine(0);
         f.key(kbEnter);
       },
       3},
      {"Enter at its start",
       [](EditorFixture& f) {
         f.moveToLine(2);
         f.key(kbEnter);
       },
       3},
      {"Enter at its end",
       [](EditorFixture& f) {
         // Column 2 is just behind "L2", so the new line opens below and the marked text stays
         // where it was.
         f.moveToLine(2, 2);
         f.key(kbEnter);
       },
       2},
      {"a line deleted above",
       [](EditorFixture& f) {
         f.moveToLine(1);
         f.key(ctrlY);
       },
       1},
      {"typing on it",
       [](EditorFixture& f) {
         f.moveToLine(2, 1);
         f.type('x');
       },
       gone},
      {"deleting it",
       [](EditorFixture& f) {
         f.moveToLine(2);
         f.key(ctrlY);
       },
       gone},
      {"joined with the next",
       [](EditorFixture& f) {
         f.moveToLine(3);
         f.key(kbBack);
       },
       gone},
      {"joined to the previous",
       [](EditorFixture& f) {
         f.moveToLine(2);
         f.key(kbBack);
       },
       gone},
      {"a new text", [](EditorFixture& f) { f.editor->SetText("L0\nL1\nL2\nL3"); }, gone},
      {"typing and undo above",
       [](EditorFixture& f) {
         // Enter moves the mark from 2 to 3, and undoing it must bring the mark back to 2.
         f.moveToLine(0);
         f.key(kbEnter);
         f.key(ctrlY - 'Y' + 'U');  // Ctrl-U: undo
       },
       2},
  };
  for (const Case& c : cases) {
    // A new fixture for each case, so that no text, mark or undo step carries over.
    EditorFixture f;
    ASSERT_TRUE(f.editor->SetText("L0\nL1\nL2\nL3"));
    f.editor->MarkLine(2);
    c.edit(f);
    EXPECT_EQ(f.editor->markedLine(), c.marked) << c.what;
  }
}

TEST(EditorColours, AMarkPastTheTextOrClearedMarksNothing) {
  EditorFixture f;
  ASSERT_TRUE(f.editor->SetText("A\nB"));
  f.editor->MarkLine(5);
  EXPECT_EQ(f.editor->markedLine(), TEditor::noLine);
  f.editor->MarkLine(1);
  EXPECT_EQ(f.editor->markedLine(), 1u);
  f.editor->ClearMarkedLine();
  EXPECT_EQ(f.editor->markedLine(), TEditor::noLine);
}

}  // namespace
}  // namespace tui::test
