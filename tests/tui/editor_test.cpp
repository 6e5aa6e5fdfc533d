#include "tui/editor.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "tests/tui/editor_fixture.h"
#include "tui/commands.h"
#include "tui/indicator.h"
#include "tui/scroll_bar.h"

namespace tui {
namespace {

using test::EditorFixture;

// The two marks are not part of the text: "^abc |def" is the text "abc def" with the anchor at 0
// and the cursor at 4. Without "^" there is no selection.
struct KeyCase {
  std::string before;  ///< "|" cursor, "^" anchor
  std::string keys;    ///< see keyScript
  std::string after;
};

// A new fixture for each case keeps overwrite mode, a started block or undo steps of one case out
// of the next. The message names the text and the keys, as the cases share one line of code.
void runKeyCases(const std::vector<KeyCase>& cases) {
  for (const KeyCase& c : cases) {
    EditorFixture f;
    f.load(c.before);
    f.press(c.keys);
    EXPECT_EQ(f.show(), c.after) << "text " << c.before << " keys " << c.keys;
  }
}

// Shift leaves the anchor where the movement began, so the cursor may end up before it: two S-Left
// from "ab|c" leave the anchor at 2 and the cursor at 0. Up and Down keep the column. A plain Left
// on "a^bc|" goes one back from the cursor, from 3 to 2, and not to the start of the selection at
// 1.
TEST(Editor, MovementAndShiftSelection) {
  runKeyCases({
      {"ab|c", "<Left><Left>", "|abc"},
      {"|abc", "<Right><End><Home>", "|abc"},
      {"ab|c", "<S-Left><S-Left>", "|ab^c"},
      {"|abc def", "<S-^Right>", "^abc |def"},
      {"abc |def", "<S-^Left>", "|abc ^def"},
      {"a|bc", "<S-End>", "a^bc|"},
      {"ab|c", "<S-Home>", "|ab^c"},
      {"ab\nc|d\nef", "<S-Up>", "a|b\nc^d\nef"},
      {"ab\nc|d\nef", "<S-Down>", "ab\nc^d\ne|f"},
      {"ab\nc|d\nef", "<S-^PgUp>", "|ab\nc^d\nef"},
      {"ab\nc|d\nef", "<S-^PgDn>", "ab\nc^d\nef|"},
      {"ab\nc|d\nef", "<^PgUp>", "|ab\ncd\nef"},
      {"ab\nc|d\nef", "<^PgDn>", "ab\ncd\nef|"},
      // A movement without Shift drops the selection.
      {"a^bc|", "<Left>", "ab|c"},
      // The WordStar letters.
      {"ab|c", "<^S>", "a|bc"},
      {"ab|c", "<^D>", "abc|"},
      {"ab\nc|d", "<^E>", "a|b\ncd"},
      {"a|b\ncd", "<^X>", "ab\nc|d"},
      {"abc d|ef", "<^A>", "abc |def"},
      {"a|bc def", "<^F>", "abc |def"},
  });
}

// The first key only waits for a second, which decides what happens. Ctrl-Q Y deletes up to the
// line end but keeps the line break, and Ctrl-Q H deletes back to the line start. In the last case
// Right after Ctrl-K H moves from 1 to 2 without selecting, so Ctrl-K H has ended the marking and
// not just hidden the block.
TEST(Editor, PrefixKeys) {
  runKeyCases({
      {"ab|c\ndef", "<^Q>r", "|abc\ndef"},
      {"ab|c\ndef", "<^Q>c", "abc\ndef|"},
      {"ab|c\ndef", "<^Q>s", "|abc\ndef"},
      {"a|bc\ndef", "<^Q>d", "abc|\ndef"},
      // The second key may come with Ctrl still held.
      {"a|bc\ndef", "<^Q><^D>", "abc|\ndef"},
      {"a|bc\ndef", "<^Q>y", "a|\ndef"},
      {"ab|c\ndef", "<^Q>h", "|c\ndef"},
      // An unknown pair is used up, it types nothing.
      {"ab|c", "<^Q>z<^K>z", "ab|c"},
      // Block marks: Ctrl-K B starts a selection that movements extend,
      // Ctrl-K H ends and hides it.
      {"|abc", "<^K>b<Right><Right>", "^ab|c"},
      {"|abc", "<^K>b<Right><Right><^K>h", "ab|c"},
      {"|abc", "<^K>b<Right><^K>h<Right>", "ab|c"},
  });
}

// Enter repeats the indentation of the line it leaves, here two spaces, until Ctrl-O switches that
// off; a second Ctrl-O switches it on again. The new line break follows the text: where lines end
// in "\r\n", Enter inserts both characters. Ctrl-V toggles overwriting just as Ins does. Ctrl-Y
// takes the line with its break and puts the cursor at column 0 of the following one.
TEST(Editor, EditingKeys) {
  runKeyCases({
      {"|abc", "x", "x|abc"},
      {"a^b|c", "x", "ax|c"},
      {"ab|c", "<Back>", "a|c"},
      {"ab|c", "<^H>", "a|c"},
      {"a|bc", "<Del>", "a|c"},
      {"a|bc", "<^G>", "a|c"},
      {"ab\nc|d\nef", "<^Y>", "ab\n|ef"},
      {"|abc def", "<^T>", "|def"},
      {"|a", "<Tab>", "\t|a"},
      {"  ab|c", "<Enter>", "  ab\n  |c"},
      {"  ab|c", "<^O><Enter>", "  ab\n|c"},
      {"  ab|c", "<^O><^O><Enter>", "  ab\n  |c"},
      {"x\r\nab|c", "<Enter>", "x\r\nab\r\n|c"},
      {"|abc", "<Ins>xy", "xy|c"},
      {"|abc", "<Ins><Ins>xy", "xy|abc"},
      {"|abc", "<^V>x", "x|bc"},
      {"|abc", "é日", "é日|abc"},
      {"a^bc|", "<^Del>", "a|"},
  });
}

// Moving the cursor closes a step of undo. "ab" typed in one go is one step, and the "c" after
// Left is another, so the first undo gives "a|b" and the second removes both letters together. The
// text is then as loaded, and the editor no longer counts as modified.
TEST(Editor, UndoStepByStepThroughTheKeysAndTheCommand) {
  EditorFixture f;
  f.load("|");
  f.press("ab<Left>c");
  EXPECT_EQ(f.show(), "ac|b");
  f.press("<^U>");
  EXPECT_EQ(f.show(), "a|b");
  f.push(makeMessageEvent(evCommand, cmUndo));
  f.run();
  EXPECT_EQ(f.show(), "|");
  EXPECT_FALSE(f.editor->modified());
}

}  // namespace
}  // namespace tui

namespace tui {
namespace {

// The window fills the desktop (80 x 23 from row 1): the text area is 78
// columns by 21 rows from (1, 2) of the screen.

std::string lines(int count, const std::string& prefix = "line ") {
  std::string text;
  // Each line ends in a line break, so the text has one more, empty line: lines(100) gives 101
  // lines, and the view can scroll down by at most 101 - 21 = 80.
  for (int i = 1; i <= count; ++i) text += prefix + std::to_string(i) + "\n";
  return text;
}

// The tab after "x" fills up to column 8, where "y" stands. Colours are compared with each other
// and not with fixed values, so another palette does not break the case: column 0 gives the text
// colour, column 1, inside the selection, the selected one.
TEST(Editor, DrawsTextSelectionAndRowsPastTheEnd) {
  EditorFixture f;
  f.load("a^bc|d\nx\ty\n");
  EXPECT_EQ(f.editorRow(0, 6), "abcd  ");
  EXPECT_EQ(f.editorRow(1, 11), "x       y  ");
  EXPECT_EQ(f.editorRow(2, 4), "    ");
  EXPECT_EQ(f.editorRow(20, 4), "    ");
  const std::vector<std::uint8_t> colours = f.editorColours(0, 5);
  const std::uint8_t text = colours[0];
  const std::uint8_t selected = colours[1];
  EXPECT_NE(text, selected);
  EXPECT_EQ(colours, (std::vector<std::uint8_t>{text, selected, selected, text, text}));
  // Rows past the end have the text colour; a selection across a line end
  // marks the rest of its row.
  EXPECT_EQ(f.editorColours(5, 1)[0], text);
  // The selection runs from "b" over the line break to "c". On the first row columns 1 to 3 are
  // marked, though the text ends at column 2; on the second row just column 0 is.
  f.load("a^b\nc|d");
  EXPECT_EQ(f.editorColours(0, 4), (std::vector<std::uint8_t>{text, selected, selected, selected}));
  EXPECT_EQ(f.editorColours(1, 3), (std::vector<std::uint8_t>{selected, text, text}));
}

TEST(Editor, WideAndInvalidCharactersTakeTheirColumns) {
  EditorFixture f;
  f.load(
      "日本x\n\x80\xff"
      "a\n");
  EXPECT_EQ(f.editorRow(0, 6), "日本x ");
  EXPECT_EQ(f.editorRow(1, 4), "Ç\u00a0a ");
  f.press("<Right>");
  EXPECT_EQ(f.app.screen().cursor(), f.at(2, 0));
  f.press("<Right><Right>");
  EXPECT_EQ(f.app.screen().cursor(), f.at(5, 0));
  f.press("<Down>");
  f.app.Redraw();
  EXPECT_EQ(f.app.screen().cursor(), f.at(3, 1));
}

// sfCursorIns is on while typing overwrites and off while it inserts. The view's flag and the
// editor's own mode have to change together, or the cursor would show the wrong mode.
TEST(Editor, InsTogglesOverwriteAndTheCursorShape) {
  EditorFixture f;
  f.load("|abc");
  EXPECT_FALSE(f.editor->GetState(sfCursorIns));
  f.press("<Ins>");
  EXPECT_TRUE(f.editor->state().overwrite());
  EXPECT_TRUE(f.editor->GetState(sfCursorIns));
  f.press("<Ins>");
  EXPECT_FALSE(f.editor->GetState(sfCursorIns));
}

TEST(Editor, ScrollsToKeepTheCursorVisible) {
  EditorFixture f;
  f.load("|" + lines(100));
  f.press("<^PgDn>");
  // 101 lines (the last one empty): the last shows on the bottom row.
  EXPECT_EQ(f.editor->delta().y, 101 - 21);
  EXPECT_EQ(f.editorRow(19, 8), "line 100");
  f.press("<^PgUp>");
  EXPECT_EQ(f.editor->delta().y, 0);
  f.press(std::string(21, '\0').replace(0, 21, "") +
          "<Down><Down><Down><Down><Down><Down><Down><Down><Down><Down>"
          "<Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down>");
  EXPECT_EQ(f.editor->state().cursorLine(), 21U);
  EXPECT_EQ(f.editor->delta().y, 1);
  EXPECT_EQ(f.editorRow(0, 6), "line 2");
  // Horizontally as well.
  f.load("|" + std::string(100, 'x') + "y");
  f.press("<End>");
  EXPECT_EQ(f.editor->delta().x, 101 - 78 + 1);
  f.app.Redraw();
  EXPECT_EQ(f.app.screen().cursor(), f.at(77, 0));
  f.press("<Home>");
  EXPECT_EQ(f.editor->delta().x, 0);
}

TEST(Editor, PageKeysMoveTheViewAndTheCursorByAPage) {
  EditorFixture f;
  f.load("|" + lines(100));
  f.press("<PgDn>");
  EXPECT_EQ(f.editor->delta().y, 20);
  EXPECT_EQ(f.editor->state().cursorLine(), 20U);
  f.press("<PgDn>");
  EXPECT_EQ(f.editor->delta().y, 40);
  EXPECT_EQ(f.editor->state().cursorLine(), 40U);
  f.press("<PgUp>");
  EXPECT_EQ(f.editor->delta().y, 20);
  EXPECT_EQ(f.editor->state().cursorLine(), 20U);
  f.press("<S-PgDn>");
  EXPECT_EQ(f.editor->state().selectionStart(), f.editor->state().buffer().lineStart(20));
  EXPECT_EQ(f.editor->state().cursorLine(), 40U);
}

TEST(Editor, CtrlHomeAndEndGoToTheWindowsTopAndBottom) {
  EditorFixture f;
  f.load("|" + lines(100));
  f.press("<PgDn><Down><Down>");
  EXPECT_EQ(f.editor->delta().y, 20);
  f.press("<^Home>");
  EXPECT_EQ(f.editor->state().cursorLine(), 20U);
  f.press("<^End>");
  EXPECT_EQ(f.editor->state().cursorLine(), 40U);
  EXPECT_EQ(f.editor->delta().y, 20);
  // A short text: the bottom is its last line.
  f.load("a\nb|\nc");
  // The cursor keeps its column: from column 1 behind "b" it goes to column 1 behind "c", and back
  // up to column 1 behind "a".
  f.press("<^End>");
  EXPECT_EQ(f.show(), "a\nb\nc|");
  f.press("<S-^Home>");
  EXPECT_EQ(f.show(), "a|\nb\nc^");
}

TEST(Editor, MouseClickDragDoubleClickAndWheel) {
  EditorFixture f;
  f.load("|abc def\n" + lines(100));
  // A click places the cursor; past the line end at its end.
  f.push(makeMouseEvent(evMouseDown, f.at(2, 0)));
  f.push(makeMouseEvent(evMouseUp, f.at(2, 0)));
  f.run();
  EXPECT_EQ(f.editor->state().cursor(), 2U);
  // Column 30 is far past the line "abc def", so the cursor goes to offset 7, before the line
  // break.
  f.push(makeMouseEvent(evMouseDown, f.at(30, 0)));
  f.push(makeMouseEvent(evMouseUp, f.at(30, 0)));
  f.run();
  EXPECT_EQ(f.editor->state().cursor(), 7U);
  // A drag selects.
  f.push(makeMouseEvent(evMouseDown, f.at(1, 0)));
  f.push(makeMouseEvent(evMouseMove, f.at(3, 1)));
  f.push(makeMouseEvent(evMouseUp, f.at(3, 1)));
  f.run();
  EXPECT_EQ(f.editor->state().anchor(), 1U);
  // The first line takes 8 bytes with its break, so column 3 of the second line is offset 8 + 3.
  EXPECT_EQ(f.editor->state().cursor(), 8U + 3U);
  // A double click selects the word.
  f.push(makeMouseEvent(evMouseDown, f.at(5, 0)));
  f.push(makeMouseEvent(evMouseUp, f.at(5, 0)));
  // The true marks this press as the second of a double click; it comes after a complete ordinary
  // click at the same place.
  f.push(makeMouseEvent(evMouseDown, f.at(5, 0), true));
  f.push(makeMouseEvent(evMouseUp, f.at(5, 0)));
  f.run();
  EXPECT_EQ(f.editor->state().selectedText(), "def");
  // The wheel scrolls without moving the cursor.
  TEvent wheel = makeMouseEvent(evMouseWheel, f.at(5, 5));
  wheel.mouse.wheel = 1;
  f.push(wheel);
  f.push(wheel);
  f.run();
  EXPECT_EQ(f.editor->delta().y, 6);
  EXPECT_EQ(f.editorRow(0, 7), "line 6 ");
  EXPECT_EQ(f.editor->state().selectedText(), "def");
  // Three events back would be 9 lines from an offset of 6; the view stops at 0.
  wheel.mouse.wheel = -1;
  f.push(wheel);
  f.push(wheel);
  f.push(wheel);
  f.run();
  EXPECT_EQ(f.editor->delta().y, 0);
}

TEST(Editor, DraggingOutsideTheViewScrollsOnAutoRepeat) {
  EditorFixture f;
  f.load("|" + lines(100));
  const TPoint below = f.at(2, 25);
  f.push(makeMouseEvent(evMouseDown, f.at(2, 0)));
  f.push(makeMouseEvent(evMouseMove, below));
  for (int i = 0; i < 5; ++i) f.push(makeMouseEvent(evMouseAuto, below));
  f.push(makeMouseEvent(evMouseUp, below));
  f.run();
  EXPECT_EQ(f.editor->delta().y, 5);
  EXPECT_EQ(f.editor->state().anchor(), 2U);
  EXPECT_EQ(f.editor->state().cursorLine(), 25U);
  // And back up, above the view.
  const TPoint above = f.at(2, -2);
  f.push(makeMouseEvent(evMouseDown, f.at(0, 0)));
  f.push(makeMouseEvent(evMouseMove, above));
  for (int i = 0; i < 3; ++i) f.push(makeMouseEvent(evMouseAuto, above));
  f.push(makeMouseEvent(evMouseUp, above));
  f.run();
  EXPECT_EQ(f.editor->delta().y, 2);
  EXPECT_EQ(f.editor->state().cursorLine(), 2U);
}

// The link works both ways: a movement in the editor changes the bar's value, and a new value of
// the bar moves the view once the events have run.
TEST(Editor, ScrollBarsFollowAndDriveTheView) {
  EditorFixture f;
  f.load("|" + lines(100));
  TScrollBar* v = nullptr;
  TScrollBar* h = nullptr;
  for (TView* sub : f.window->subviews()) {
    // The conditional picks which of the two pointers is assigned. Both stay null if the window
    // lacks the bar, hence the assertions before they are used.
    if (auto* bar = dynamic_cast<TScrollBar*>(sub)) (bar->vertical() ? v : h) = bar;
  }
  ASSERT_NE(v, nullptr);
  ASSERT_NE(h, nullptr);
  EXPECT_TRUE(v->GetState(sfVisible));
  EXPECT_TRUE(h->GetState(sfVisible));
  EXPECT_EQ(v->maxVal(), 101 - 21);
  f.press("<PgDn>");
  EXPECT_EQ(v->value(), 20);
  v->SetValue(50);
  f.run();
  EXPECT_EQ(f.editor->delta().y, 50);
  EXPECT_EQ(f.editorRow(0, 8), "line 51 ");
  // A click on the bar's down arrow scrolls a line.
  const TPoint arrow = v->MakeGlobal(TPoint{0, v->size().y - 1});
  f.push(makeMouseEvent(evMouseDown, arrow));
  f.push(makeMouseEvent(evMouseUp, arrow));
  f.run();
  EXPECT_EQ(f.editor->delta().y, 51);
  f.load("|" + std::string(200, 'x'));
  f.press("<End>");
  EXPECT_EQ(h->value(), f.editor->delta().x);
  h->SetValue(0);
  f.run();
  EXPECT_EQ(f.editor->delta().x, 0);
}

TEST(Editor, TheIndicatorShowsLineColumnAndTheModifiedMark) {
  EditorFixture f;
  f.load("ab\nc|d");
  // The indicator is on the bottom line of the window, from column 2.
  EXPECT_EQ(f.screenText(0, 23, 18), "╚═══════ 2:2 ═════");
  f.press("x");
  EXPECT_EQ(f.screenText(0, 23, 18), "╚═☼═════ 2:3 ═════");
  f.press("<^U>");
  EXPECT_EQ(f.screenText(0, 23, 18), "╚═══════ 2:2 ═════");
  // Long numbers are shown whole, over the start of the scroll bar, and
  // the indicator narrows again after.
  f.load(std::string(2097152, 'x') + "|");
  EXPECT_EQ(f.screenText(0, 23, 19), "╚═══════ 1:2097153 ");
  f.press("<Home>");
  EXPECT_EQ(f.screenText(0, 23, 14), "╚═══════ 1:1 ═");
}

}  // namespace
}  // namespace tui

namespace tui {
namespace {

/// The editor commands that are enabled, in the order of editorCommands().
std::vector<std::uint16_t> enabledEditorCommands() {
  std::vector<std::uint16_t> on;
  for (std::uint16_t c : {cmCut, cmCopy, cmPaste, cmUndo, cmClear, cmFind, cmReplace, cmSearchAgain,
                          cmSave, cmSaveAs}) {
    // The enabled commands are kept for TView as a whole, so no editor is passed here. The result
    // reflects whichever window is active at the time.
    if (TView::CommandEnabled(c)) on.push_back(c);
  }
  return on;
}

/// A second, hidden editor window on the same desktop as the clipboard.
TEditWindow* addClipboard(EditorFixture& f) {
  auto* clip = new TEditWindow(f.app.deskTop()->GetExtent(), "", 0);
  clip->Hide();
  f.app.deskTop()->Insert(clip);
  // Editors reach the clipboard through this static pointer. Cut, copy and paste need it and do
  // nothing without it.
  TEditor::clipboard = clip->editor();
  // Cut and copied text changes this editor too, and without this line cmUndo could become
  // available in its window.
  clip->editor()->canUndo = false;
  return clip;
}

TEST(Editor, CommandsFollowSelectionClipboardUndoAndFocus) {
  EditorFixture f;
  TEditWindow* clip = addClipboard(f);
  f.window->Select();
  f.load("|abc");
  f.run();
  const std::vector<std::uint16_t> always = {cmFind, cmReplace, cmSearchAgain, cmSave, cmSaveAs};
  EXPECT_EQ(enabledEditorCommands(), always);
  f.press("<S-Right>");
  EXPECT_EQ(enabledEditorCommands(),
            (std::vector<std::uint16_t>{cmCut, cmCopy, cmClear, cmFind, cmReplace, cmSearchAgain,
                                        cmSave, cmSaveAs}));
  f.press("<^Ins><Right>");
  EXPECT_EQ(enabledEditorCommands(), (std::vector<std::uint16_t>{cmPaste, cmFind, cmReplace,
                                                                 cmSearchAgain, cmSave, cmSaveAs}));
  f.press("x");
  EXPECT_EQ(enabledEditorCommands(), (std::vector<std::uint16_t>{cmPaste, cmUndo, cmFind, cmReplace,
                                                                 cmSearchAgain, cmSave, cmSaveAs}));
  // No editor with the focus: all of them off.
  f.window->Hide();
  f.run();
  EXPECT_EQ(enabledEditorCommands(), std::vector<std::uint16_t>{});
  // The clipboard's own window: no cut, copy or paste into itself, no undo.
  clip->Show();
  clip->Select();
  f.run();
  EXPECT_EQ(enabledEditorCommands(), always);
  destroy(clip);
  f.run();
  EXPECT_EQ(enabledEditorCommands(), std::vector<std::uint16_t>{});
}

// A switch involves two editors, one that loses and one that gains the focus. If the one left
// behind had the last word, cmFind would end up disabled although an editor is active.
TEST(Editor, SwitchingBetweenEditorsKeepsTheCommandsOfTheActiveOne) {
  EditorFixture f;
  auto* other = new TEditWindow(f.app.deskTop()->GetExtent(), "", 2);
  f.app.deskTop()->Insert(other);
  f.load("^ab|c");
  f.load("a|bc", other->editor());
  f.run();
  // The other window is active and has no selection.
  EXPECT_FALSE(TView::CommandEnabled(cmCopy));
  f.window->Select();
  f.run();
  EXPECT_TRUE(TView::CommandEnabled(cmCopy));
  EXPECT_TRUE(TView::CommandEnabled(cmFind));
  other->Select();
  f.run();
  EXPECT_FALSE(TView::CommandEnabled(cmCopy));
  EXPECT_TRUE(TView::CommandEnabled(cmFind));
}

TEST(Editor, CutCopyAndPasteGoThroughTheClipboardEditor) {
  EditorFixture f;
  TEditWindow* clip = addClipboard(f);
  f.window->Select();
  f.load("one ^two| three");
  f.press("<^Ins>");
  EXPECT_EQ(clip->editor()->state().buffer().text(), "two");
  EXPECT_EQ(f.show(), "one ^two| three");
  f.press("<End><S-Ins>");
  EXPECT_EQ(f.show(), "one two threetwo|");
  // Cut replaces the clipboard's text.
  f.press("<S-^Left><S-Del>");
  EXPECT_EQ(f.show(), "one two |");
  EXPECT_EQ(clip->editor()->state().buffer().text(), "threetwo");
  // The block keys: Ctrl-K B, a movement, Ctrl-K K copies, Ctrl-K C
  // pastes, Ctrl-K Y cuts.
  f.load("|ab cd");
  // The block goes from 0 to 3 and so includes the space: "ab " is copied and pasted at the end.
  f.press("<^K>b<^Right><^K>k<End><^K>c");
  EXPECT_EQ(f.show(), "ab cdab |");
  // Ctrl-K H comes first to end the block, so that Home only moves and the selection for the cut
  // starts at the line start.
  f.press("<^K>h<Home><S-^Right><^K>y");
  EXPECT_EQ(f.show(), "|cdab ");
  EXPECT_EQ(clip->editor()->state().buffer().text(), "ab ");
  // The commands of the menu do the same; a paste is one step of undo.
  f.push(makeMessageEvent(evCommand, cmPaste));
  f.push(makeMessageEvent(evCommand, cmPaste));
  f.run();
  EXPECT_EQ(f.show(), "ab ab |cdab ");
  f.push(makeMessageEvent(evCommand, cmUndo));
  f.run();
  EXPECT_EQ(f.show(), "ab |cdab ");
  // A cut is one step as well.
  f.press("<S-Home><S-Del>");
  EXPECT_EQ(f.show(), "|cdab ");
  // Undo gives the text and its selection back.
  f.press("<^U>");
  EXPECT_EQ(f.show(), "|ab ^cdab ");
}

TEST(Editor, APasteFromTheTerminalIsOneInsertionAndOneStepOfUndo) {
  struct Case {
    const char* what;
    const char* start;
    std::string pasted;
    const char* result;
  };
  const Case cases[] = {
      // Auto-indent (on by default) adds nothing to the pasted lines.
      {"indented lines keep their own indentation", "  x|", "  A=0 A\r    RTN\r\tEND",
       "  x  A=0 A\n    RTN\n\tEND|"},
      {"line ends become the text's own", "a\r\n|b", "1\n2\r3\r\n", "a\r\n1\r\n2\r\n3\r\n|b"},
      {"over the selection", "a^bc|d", "X", "aX|d"},
      {"control characters left out", "|", "a\033[Ab\010c\x7f", "a[Abc|"},
  };
  for (const Case& c : cases) {
    EditorFixture f;
    f.load(c.start);
    const std::string before = f.editor->state().buffer().text();
    f.push(makePasteEvent(c.pasted));
    f.run();
    EXPECT_EQ(f.show(), c.result) << c.what;
    f.press("<^U>");
    EXPECT_EQ(f.editor->state().buffer().text(), before) << c.what << ": one undo";
    EXPECT_FALSE(f.editor->modified()) << c.what;
  }
}

TEST(Editor, ACopyOrCutAlsoGoesToTheTerminalsClipboard) {
  EditorFixture f;
  addClipboard(f);
  f.window->Select();
  // Bytes that are not UTF-8 go as the characters the editor shows.
  f.load("one ^tw\x82o| three");
  f.press("<^Ins><End><S-^Left><S-Del>");
  EXPECT_EQ(f.terminal.clipboardCopies(), (std::vector<std::string>{"tw\u00e9o", "three"}));
}

// A cut that cannot store the text must not delete it either, and the paste must not remove the
// selection in preparation for text that never comes.
TEST(Editor, NoClipboardMeansNoCutCopyOrPaste) {
  EditorFixture f;
  f.load("^ab|c");
  f.press("<S-Del><S-Ins>");
  EXPECT_EQ(f.show(), "^ab|c");
}

}  // namespace
}  // namespace tui

namespace tui {
namespace {

// The strings use the same marks as KeyCase. The answers leave out the one that confirms the find
// or replace dialog itself, and asked lists the dialogs in the order they appeared.
struct SearchCase {
  std::string before;
  std::string find;
  std::string replace;
  std::uint16_t options;
  std::vector<std::uint16_t> answers;  ///< to the prompts
  std::string after;
  std::vector<EditorDialogKind> asked;
};

void runSearchCases(const std::vector<SearchCase>& cases, const std::string& keys) {
  for (const SearchCase& c : cases) {
    EditorFixture f;
    f.load(c.before);
    EditorDialogArgs answer;
    answer.find = c.find;
    answer.replace = c.replace;
    answer.options = c.options;
    f.dialogAnswers.push_back(answer);
    // This cmOK belongs to the find or replace dialog and must be queued ahead of the answers to
    // the prompts. The message of a failed search takes no entry.
    f.answers.push_back(cmOK);
    for (std::uint16_t a : c.answers) f.answers.push_back(a);
    f.press(keys);
    EXPECT_EQ(f.show(), c.after) << c.before << " find " << c.find << " options " << c.options;
    EXPECT_EQ(f.kinds(), c.asked) << c.before << " find " << c.find << " options " << c.options;
  }
}

// A match is selected with the cursor at its end. As a whole word, "abc" is refused in "abcd" and
// also in "x_abc", because an underscore counts as part of a word. The search does not wrap: from
// "abc |x" it fails, and the cursor stays.
TEST(Editor, FindWithEachOption) {
  const std::vector<EditorDialogKind> found = {edFind};
  const std::vector<EditorDialogKind> notFound = {edFind, edSearchFailed};
  runSearchCases(
      {
          {"|Abc abc", "abc", "", 0, {}, "^Abc| abc", found},
          {"|Abc abc", "abc", "", efCaseSensitive, {}, "Abc ^abc|", found},
          {"|abcd abc", "abc", "", efWholeWordsOnly, {}, "abcd ^abc|", found},
          {"|x_abc abc", "abc", "", efWholeWordsOnly, {}, "x_abc ^abc|", found},
          {"|été Été", "été", "", efCaseSensitive, {}, "^été| Été", found},
          // From the cursor on.
          {"abc |abc", "abc", "", 0, {}, "abc ^abc|", found},
          {"abc |x", "abc", "", 0, {}, "abc |x", notFound},
          {"|ABC", "abc", "", efCaseSensitive, {}, "|ABC", notFound},
      },
      "<^Q>f");
}

TEST(Editor, SearchAgainRepeatsTheLastFindOrReplace) {
  EditorFixture f;
  f.load("|ab ab ab");
  EditorDialogArgs answer;
  answer.find = "ab";
  f.dialogAnswers.push_back(answer);
  f.answers.push_back(cmOK);
  f.push(makeMessageEvent(evCommand, cmFind));
  f.run();
  EXPECT_EQ(f.show(), "^ab| ab ab");
  f.press("<^L>");
  EXPECT_EQ(f.show(), "ab ^ab| ab");
  f.push(makeMessageEvent(evCommand, cmSearchAgain));
  f.run();
  EXPECT_EQ(f.show(), "ab ab ^ab|");
  // No match is left, so the message comes up. The list has a single edFind because searching
  // again opens no dialog.
  f.press("<^L>");
  EXPECT_EQ(f.kinds(), (std::vector<EditorDialogKind>{edFind, edSearchFailed}));
  // A replace, then search again replaces the next one.
  f.asked.clear();
  f.load("|ab ab ab");
  answer.replace = "X";
  answer.options = 0;
  f.dialogAnswers.push_back(answer);
  f.answers.push_back(cmOK);
  f.press("<^Q>a<^L>");
  EXPECT_EQ(f.show(), "X X| ab");
  // The dialog started from what was looked for last.
  EXPECT_EQ(f.asked[0].args.find, "ab");
  // Cancelling the dialog does nothing.
  f.asked.clear();
  // No answer is queued for this dialog, which counts as a cancel.
  f.press("<^Q>f");
  EXPECT_EQ(f.show(), "X X| ab");
  EXPECT_EQ(f.kinds(), std::vector<EditorDialogKind>{edFind});
}

TEST(Editor, ReplaceWithPromptAndAll) {
  const std::vector<EditorDialogKind> once = {edReplace, edReplacePrompt};
  const std::vector<EditorDialogKind> twice = {edReplace, edReplacePrompt, edReplacePrompt};
  runSearchCases(
      {
          {"|a x a", "a", "bb", efPromptOnReplace, {cmYes}, "bb| x a", once},
          {"|a x a", "a", "bb", efPromptOnReplace, {cmNo}, "^a| x a", once},
          {"|a x a", "a", "bb", efPromptOnReplace, {cmCancel}, "^a| x a", once},
          {"|a x a",
           "a",
           "bb",
           efPromptOnReplace | efReplaceAll,
           {cmYes, cmYes},
           "bb x bb|",
           twice},
          {"|a x a", "a", "bb", efPromptOnReplace | efReplaceAll, {cmNo, cmYes}, "a x bb|", twice},
          {"|a x a", "a", "bb", efPromptOnReplace | efReplaceAll, {cmYes, cmNo}, "bb x ^a|", twice},
          {"|a x a", "a", "bb", efPromptOnReplace | efReplaceAll, {cmCancel}, "^a| x a", once},
          {"|a x a", "a", "bb", 0, {}, "bb| x a", {edReplace}},
          {"|a x A", "a", "bb", efReplaceAll, {}, "bb x bb|", {edReplace}},
          {"|a x A", "a", "bb", efReplaceAll | efCaseSensitive, {}, "bb| x A", {edReplace}},
          {"|an a", "a", "b", efReplaceAll | efWholeWordsOnly, {}, "an b|", {edReplace}},
          {"|x", "a", "b", efReplaceAll, {}, "|x", {edReplace, edSearchFailed}},
          {"|x", "a", "b", efPromptOnReplace, {}, "|x", {edReplace, edSearchFailed}},
      },
      "<^Q>a");
}

TEST(Editor, AReplaceAllIsOneStepOfUndo) {
  for (std::uint16_t options :
       {std::uint16_t{efReplaceAll}, std::uint16_t{efReplaceAll | efPromptOnReplace}}) {
    EditorFixture f;
    f.load("|a x a x a");
    EditorDialogArgs answer;
    answer.find = "a";
    answer.replace = "b";
    answer.options = options;
    f.dialogAnswers.push_back(answer);
    f.answers = {cmOK, cmYes, cmYes, cmYes};
    f.push(makeMessageEvent(evCommand, cmReplace));
    f.run();
    EXPECT_EQ(f.editor->state().buffer().text(), "b x b x b") << options;
    f.press("<^U>");
    EXPECT_EQ(f.editor->state().buffer().text(), "a x a x a") << options;
    EXPECT_FALSE(f.editor->modified()) << options;
  }
}

TEST(Editor, TheReplacePromptIsToldWhereTheFoundTextIs) {
  EditorFixture f;
  f.load("|\n\n\n  abc");
  EditorDialogArgs answer;
  answer.find = "abc";
  answer.replace = "x";
  answer.options = efPromptOnReplace;
  f.dialogAnswers.push_back(answer);
  f.answers = {cmOK, cmNo};
  f.press("<^Q>a");
  ASSERT_EQ(f.asked.size(), 2U);
  // The cursor stands at the end of the match.
  EXPECT_EQ(f.asked[1].args.cursor, f.at(5, 3));
}

TEST(Editor, TheStandardDialogsOfSearching) {
  EditorFixture f;
  // The find and replace dialogs answered by the script, the rest shown.
  std::deque<EditorDialogArgs> dialogs;
  // The hook holds dialogs by reference and takes its front without a check, so each search key
  // needs an entry pushed beforehand. Other kinds open the real boxes.
  EditorDialog = [&](EditorDialogKind kind, EditorDialogArgs& args) -> std::uint16_t {
    if (kind == edFind || kind == edReplace) {
      args = dialogs.front();
      dialogs.pop_front();
      return cmOK;
    }
    return StdEditorDialog(kind, args);
  };
  f.load("|" + lines(30) + "target");
  EditorDialogArgs find;
  find.find = "missing";
  dialogs.push_back(find);
  std::string shown;
  // Order matters: the keys start the search, whose dialog is answered without reading events, so
  // the probe and the Enter reach the message box that follows.
  for (const TEvent& e : test::keyScript("<^Q>f")) f.push(e);
  f.terminal.pushProbe([&] { shown = f.app.screen().allText(); });
  f.terminal.pushKey(kbEnter);
  f.run();
  EXPECT_NE(shown.find("═ Error ═"), std::string::npos) << shown;
  EXPECT_NE(shown.find("║  Search string not found."), std::string::npos) << shown;

  // The prompt stays clear of the found text: near the bottom of the view,
  // the box is at the top, and the other way round.
  EditorDialogArgs replace;
  replace.find = "target";
  replace.replace = "done";
  replace.options = efPromptOnReplace;
  dialogs.push_back(replace);
  int boxTop = -1;
  int foundRow = -1;
  for (const TEvent& e : test::keyScript("<^Q>a")) f.push(e);
  // The probe keeps the first row with the question and the last row with the word; -1 means not
  // seen.
  auto probe = [&] {
    const Screen& s = f.app.screen();
    for (int y = 0; y < s.height(); ++y) {
      const std::string row = s.rowText(y);
      if (row.find("Replace this occurence?") != std::string::npos && boxTop < 0) boxTop = y;
      if (row.find("target") != std::string::npos) foundRow = y;
    }
    shown = s.allText();
  };
  f.terminal.pushProbe(probe);
  f.terminal.pushKey(altCode(U'Y'));
  f.run();
  EXPECT_NE(shown.find("═ Information ═"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Yes"), std::string::npos) << shown;
  EXPECT_NE(shown.find("No"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Cancel"), std::string::npos) << shown;
  ASSERT_GE(boxTop, 0) << shown;
  ASSERT_GE(foundRow, 0) << shown;
  EXPECT_LT(boxTop, foundRow) << shown;
  EXPECT_NE(f.editor->state().buffer().text().find("done"), std::string::npos);

  f.load("|target\n" + lines(30));
  dialogs.push_back(replace);
  // The reset is required, because the probe sets boxTop only while it is negative.
  boxTop = foundRow = -1;
  for (const TEvent& e : test::keyScript("<^Q>a")) f.push(e);
  f.terminal.pushProbe(probe);
  // Esc leaves the prompt without replacing, so the word is still in the text.
  f.terminal.pushKey(kbEsc);
  f.run();
  ASSERT_GE(boxTop, 0) << shown;
  EXPECT_GT(boxTop, foundRow) << shown;
  EXPECT_EQ(f.editor->state().buffer().text().substr(0, 6), "target");
}

}  // namespace
}  // namespace tui

namespace tui {
namespace {

TEST(Editor, AClickIntoAnInactiveWindowSelectsItAndPlacesTheCursor) {
  EditorFixture f("", TRect(0, 0, 40, 10));
  auto* other = new TEditWindow(TRect(40, 0, 80, 10), "", 2);
  f.app.deskTop()->Insert(other);
  f.load("|abcdef");
  f.run();
  ASSERT_FALSE(f.window->GetState(sfSelected));
  f.push(makeMouseEvent(evMouseDown, f.at(3, 0)));
  f.push(makeMouseEvent(evMouseUp, f.at(3, 0)));
  f.run();
  EXPECT_TRUE(f.window->GetState(sfSelected));
  EXPECT_EQ(f.show(), "abc|def");
}

}  // namespace
}  // namespace tui
