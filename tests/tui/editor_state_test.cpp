#include "tui/editor_state.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/tui/marked_text.h"

namespace tui {
namespace {

using test::mark;
using test::MarkedText;
using test::unmark;

// A state written as its text with "|" at the cursor and "^" at the anchor
// of a selection.
EditorState parse(std::string marked) {
  const MarkedText m = unmark(std::move(marked));
  EditorState state;
  EXPECT_TRUE(state.load(m.text));
  state.select(m.anchor, m.cursor);
  return state;
}

std::string show(const EditorState& state) {
  return mark(state.buffer().text(), state.anchor(), state.cursor());
}

// One operation by name; "+" before a movement extends the selection, and
// "name:argument" passes an argument.
void apply(EditorState& state, const std::string& op) {
  using Movement = void (EditorState::*)(bool);
  static const std::map<std::string, Movement> movements = {
      {"left", &EditorState::charLeft},  {"right", &EditorState::charRight},
      {"wleft", &EditorState::wordLeft}, {"wright", &EditorState::wordRight},
      {"home", &EditorState::lineStart}, {"end", &EditorState::lineEnd},
      {"up", &EditorState::lineUp},      {"down", &EditorState::lineDown},
      {"top", &EditorState::textStart},  {"bottom", &EditorState::textEnd},
  };
  using Edit = bool (EditorState::*)();
  static const std::map<std::string, Edit> edits = {
      {"enter", &EditorState::newLine},       {"tab", &EditorState::insertTab},
      {"del", &EditorState::deleteChar},      {"bs", &EditorState::backspace},
      {"^Y", &EditorState::deleteLine},       {"^T", &EditorState::deleteWord},
      {"^QY", &EditorState::deleteToLineEnd}, {"clear", &EditorState::deleteSelection},
  };
  bool select = !op.empty() && op[0] == '+';
  std::string name = select ? op.substr(1) : op;
  std::string argument;
  // The size check lets a lone ":" through as a name instead of splitting it into two empty parts.
  if (std::size_t colon = name.find(':'); colon != std::string::npos && name.size() > 1) {
    argument = name.substr(colon + 1);
    name.resize(colon);
  }
  if (auto m = movements.find(name); m != movements.end()) {
    (state.*(m->second))(select);
  } else if (auto e = edits.find(name); e != edits.end()) {
    // Edits must report success even when there is nothing to delete, as with "del" and "bs" on an
    // empty text.
    EXPECT_TRUE((state.*(e->second))()) << op;
  } else if (name == "type") {
    EXPECT_TRUE(state.insertText(argument)) << op;
  } else if (name == "paste") {
    EXPECT_TRUE(state.paste(argument)) << op;
  } else if (name == "pgup") {
    // A page is two lines in these tests, small enough to show the stop at the end of a short
    // text.
    state.pageUp(2, select);
  } else if (name == "pgdn") {
    state.pageDown(2, select);
  } else if (name == "undo") {
    // The result is left unchecked because one table row undoes with nothing to undo.
    state.undo();
  } else if (name == "ins") {
    state.toggleOverwrite();
  } else if (name == "noindent") {
    state.setAutoIndent(false);
  } else if (name == "word") {
    // The argument is a byte offset; std::stoul throws if it is missing or not a number.
    state.selectWord(std::stoul(argument));
  } else if (name == "click") {
    state.moveTo(std::stoul(argument), false);
  } else {
    // A misspelt name in a table fails the test instead of passing as an operation that does
    // nothing.
    ADD_FAILURE() << "unknown operation " << op;
  }
}

struct EditCase {
  const char* before;
  std::vector<std::string> ops;
  const char* after;
};

void run(const std::vector<EditCase>& cases) {
  for (const EditCase& c : cases) {
    EditorState state = parse(c.before);
    // Collects the operations for the failure message, since only the final state of a row is
    // compared.
    std::string trace;
    for (const std::string& op : c.ops) {
      apply(state, op);
      trace += " " + op;
    }
    EXPECT_EQ(show(state), c.after) << "before: " << c.before << "\n   ops:" << trace;
  }
}

// Movement goes by what a reader sees as one character: a CR LF pair, or a letter with its
// combining mark, is crossed in one step. Movement to the left stops at the start of the text, and
// "end" stops in front of the line break. Going a word left crosses the break and the blanks
// around it.
TEST(EditorState, Movement) {
  run({
      {"ab|c", {"left"}, "a|bc"},
      {"|abc", {"left"}, "|abc"},
      {"ab\r\n|cd", {"left"}, "ab|\r\ncd"},  // a CR LF is one character
      {"ab|\r\ncd", {"right"}, "ab\r\n|cd"},
      {"a|\rb", {"right"}, "a\r|b"},
      {"|é漢x", {"right", "right"}, "é漢|x"},
      {"e\u0301|x", {"left"}, "|e\u0301x"},              // a combining mark goes with its letter
      {"|\x82t\x82", {"right", "right"}, "\x82t|\x82"},  // invalid bytes one by one
      {"one two|  three", {"wright"}, "one two  |three"},
      {"one two  |three", {"wleft"}, "one |two  three"},
      {"one\n  |two", {"wleft"}, "|one\n  two"},
      {"abc|def", {"home"}, "|abcdef"},
      {"abc|def\r\nx", {"end"}, "abcdef|\r\nx"},
      {"|x\ny\nz\nw", {"bottom"}, "x\ny\nz\nw|"},
      {"x\ny|", {"top"}, "|x\ny"},
  });
}

TEST(EditorState, UpAndDownKeepTheColumn) {
  run({
      {"abcd|ef\nab\nabcdefgh", {"down"}, "abcdef\nab|\nabcdefgh"},
      {"abcd|ef\nab\nabcdefgh", {"down", "down"}, "abcdef\nab\nabcd|efgh"},
      {"abcdefgh\nab\nabcd|ef", {"up", "up"}, "abcd|efgh\nab\nabcdef"},
      // Columns are display columns: a tab reaches column 8, a wide character takes two.
      {"\tx\n12345678|9", {"up"}, "\t|x\n123456789"},
      {"\tx\n1234|56789", {"up"}, "|\tx\n123456789"},
      {"漢字x\nab|c", {"up"}, "漢|字x\nabc"},
      {"漢字x\na|bc", {"up"}, "|漢字x\nabc"},
      {"1\n2\n3\n|4\n5", {"pgup"}, "1\n|2\n3\n4\n5"},
      {"1\n|2\n3\n4\n5", {"pgdn", "pgdn"}, "1\n2\n3\n4\n|5"},
  });
}

// The anchor stays put while the cursor moves, so a selection may run either way. A plain movement
// drops the selection and starts from the cursor: after "+home" it is at 0, and "right" leads to
// 1. Selecting a word where only blanks touch the position just places the cursor.
TEST(EditorState, SelectionFollowsAnyMovement) {
  run({
      {"ab|cd", {"+right", "+right"}, "ab^cd|"},
      {"ab|cd", {"+wleft"}, "|ab^cd"},
      {"one\ntw|o", {"+up"}, "on|e\ntw^o"},
      {"ab|cd", {"+home", "right"}, "a|bcd"},
      {"ab|cd\nef", {"+bottom"}, "ab^cd\nef|"},
      {"|one two", {"word:5"}, "one ^two|"},
      {"|one two", {"word:3"}, "^one| two"},  // the word that ends there
      {"|a  b", {"word:2"}, "a | b"},
  });
}

// Overwriting replaces whole characters, not bytes: the two bytes of "é" take the place of a
// three-byte character. With "XYZ" before "b" and a line break, X replaces "b", and Y and Z are
// inserted so that the break survives.
TEST(EditorState, TypingAndModes) {
  run({
      {"a|c", {"type:b"}, "ab|c"},
      {"a^bc|d", {"type:X"}, "aX|d"},               // typing replaces the selection
      {"a|bc", {"ins", "type:XY"}, "aXY|"},         // overwrite
      {"a|b\nc", {"ins", "type:XYZ"}, "aXYZ|\nc"},  // not past the line end
      {"a|漢b", {"ins", "type:é"}, "aé|b"},         // one character for one
      {"a|b", {"tab"}, "a\t|b"},
  });
}

// Enter repeats the kind of line break the text already uses, and "\n" in an empty text. The
// indent is copied as it stands, tabs included. In " | ab" just one blank precedes the cursor, so
// one is copied and the other stays with the text behind it.
TEST(EditorState, EnterUsesTheLineEndAndIndents) {
  run({
      {"  \tab|cd", {"enter"}, "  \tab\n  \t|cd"},
      {"x\r\n  ab|", {"enter"}, "x\r\n  ab\r\n  |"},
      {"x\ry|", {"enter"}, "x\ry\r|"},
      {"  ab|", {"noindent", "enter"}, "  ab\n|"},
      {" | ab", {"enter"}, " \n | ab"},  // only the blanks before the cursor
      {"|", {"enter", "enter"}, "\n\n|"},
  });
}

// A line break or a letter with its mark is deleted as a unit, and a selection is deleted in place
// of a character. Deleting a word takes the blanks after it too; deleting to the line's end spares
// the break. Deleting the last line leaves an empty one.
TEST(EditorState, DeletionKeys) {
  run({
      {"ab|cd", {"del"}, "ab|d"},
      {"ab|\r\ncd", {"del"}, "ab|cd"},
      {"ab\r\n|cd", {"bs"}, "ab|cd"},
      {"a漢|b", {"bs"}, "a|b"},
      {"ae\u0301|b", {"bs"}, "a|b"},
      {"a\x82|b", {"bs"}, "a|b"},
      {"a^bc|d", {"del"}, "a|d"},
      {"a^bc|d", {"bs"}, "a|d"},
      {"one\ntw|o\nthree", {"^Y"}, "one\n|three"},
      {"one\ntw|o", {"^Y"}, "one\n|"},
      {"one |two  three", {"^T"}, "one |three"},
      {"one tw|o\r\nthree", {"^QY"}, "one tw|\r\nthree"},
      {"a^bc|d", {"clear"}, "a|d"},
      {"|", {"del", "bs"}, "|"},
  });
}

// Typing after Enter belongs to Enter's step, whereas each paste is a step of its own. Changing
// from Backspace to Del starts a new step: "abc|def" becomes "ab|def", then "ab|ef", and one undo
// restores only the "c".
TEST(EditorState, UndoStepByStep) {
  run({
      // A run of typing is one step; a movement ends the run.
      {"|", {"type:a", "type:b", "type:c", "undo"}, "|"},
      {"|", {"type:a", "type:b", "left", "right", "type:c", "undo"}, "ab|"},
      {"|", {"type:a", "type:b", "left", "right", "type:c", "undo", "undo"}, "|"},
      // Runs of Del and of Backspace, each one step.
      {"abc|def", {"del", "del", "undo"}, "abc|def"},
      {"abc|def", {"bs", "bs", "bs", "undo"}, "abc|def"},
      {"abc|def", {"bs", "del", "undo"}, "ab|def"},
      // Typing over a selection comes back with the selection.
      {"a^bc|d", {"type:X", "type:Y", "undo"}, "a^bc|d"},
      {"a|bc", {"ins", "type:X", "type:Y", "undo"}, "a|bc"},
      {"x|", {"enter", "type:y", "undo"}, "x|"},
      {"ab|", {"paste:123", "paste:45", "undo"}, "ab123|"},
      {"one\ntw|o\nthree", {"^Y", "^Y", "undo", "undo"}, "one\ntw|o\nthree"},
      {"|", {"undo"}, "|"},
  });
}

TEST(EditorState, ModifiedUntilUndoReachesTheSavedText) {
  EditorState state = parse("ab|");
  EXPECT_FALSE(state.modified());
  EXPECT_FALSE(state.canUndo());
  state.insertText("c");
  state.charLeft(false);
  state.backspace();
  EXPECT_TRUE(state.modified());
  // The text is now "a|c". Saving makes this the point that undo can't pass, although two edits
  // came before it.
  state.markSaved();
  EXPECT_FALSE(state.modified());
  EXPECT_FALSE(state.undo());  // back to the saved text, not beyond
  state.insertText("x");
  EXPECT_TRUE(state.canUndo());
  EXPECT_TRUE(state.undo());
  EXPECT_FALSE(state.modified());
  EXPECT_EQ(show(state), "a|c");
}

TEST(EditorState, CutAndPaste) {
  EditorState state = parse("one ^two| three");
  std::string clip;
  ASSERT_TRUE(state.cut(clip));
  EXPECT_EQ(clip, "two");
  EXPECT_EQ(show(state), "one | three");
  state.textEnd(false);
  ASSERT_TRUE(state.paste(clip));
  EXPECT_EQ(show(state), "one  threetwo|");
  // The first undo takes back the paste and the second the cut, which also restores the selection.
  // That returns the text to its loaded form, so it counts as unmodified again.
  state.undo();
  state.undo();
  EXPECT_EQ(show(state), "one ^two| three");
  EXPECT_FALSE(state.modified());
}

struct FindCase {
  const char* text;
  const char* what;
  // The first flag makes upper and lower case differ; the second accepts whole words only, with
  // "_" counted as part of a word.
  FindOptions options;
  const char* after;  // the match selected, or the text unchanged
};

TEST(EditorState, FindWithEachOption) {
  const FindCase cases[] = {
      {"|Label label", "label", {}, "^Label| label"},
      {"|Label label", "label", {true, false}, "Label ^label|"},
      {"|labels label", "label", {false, true}, "labels ^label|"},
      {"|a_label label", "label", {false, true}, "a_label ^label|"},
      {"|x\nÉTÉ été", "été", {}, "x\n^ÉTÉ| été"},
      {"|x\nÉTÉ été", "été", {true, false}, "x\nÉTÉ ^été|"},
      {"^ab|c abc", "abc", {}, "abc ^abc|"},  // from the cursor on
      {"abc |abd", "abc", {}, "abc |abd"},    // not found: nothing moves
      {"|\x82t\x82 \x82T\x82", "\x82T\x82", {}, "^\x82t\x82| \x82T\x82"},
  };
  for (const FindCase& c : cases) {
    EditorState state = parse(c.text);
    bool found = state.find(c.what, c.options);
    EXPECT_EQ(show(state), c.after) << "text: " << c.text << " find: " << c.what;
    // A hit always shows as a changed selection, so the expected result follows from the two
    // strings. A row whose match is already selected at the start couldn't be written this way.
    EXPECT_EQ(found, std::string(c.text) != c.after) << "text: " << c.text;
  }
}

TEST(EditorState, FindCrossesTheGapWithoutMovingIt) {
  EditorState state = parse("|");
  state.insertText("one needle two");  // the gap stays after the typed text
  state.textStart(false);
  std::size_t gap = state.buffer().gapPosition();
  // The state hands out its buffer as const only, and the cast lets the test place the gap itself.
  TextBuffer& buffer = const_cast<TextBuffer&>(state.buffer());
  // "needle" covers bytes 4 to 9, so a gap at 7 splits it into "nee" and "dle"; the search has to
  // compare across it.
  buffer.moveGap(7);  // inside the word looked for
  ASSERT_TRUE(state.find("needle", {}));
  EXPECT_EQ(state.selectionStart(), 4u);
  EXPECT_EQ(state.buffer().gapPosition(), 7u);
  // Confirms that the gap really was elsewhere before, so the check above isn't met by chance.
  EXPECT_NE(gap, 7u);
}

TEST(EditorState, ReplaceOneAndAll) {
  EditorState state = parse("|a cat, a Cat, a catalog");
  ASSERT_TRUE(state.find("cat", {}));
  ASSERT_TRUE(state.replaceSelection("dog"));
  EXPECT_EQ(show(state), "a dog|, a Cat, a catalog");
  // With whole words asked for, only "Cat" qualifies, not "catalog". The new text contains the
  // word searched for, and a count of 1 shows that replacements are not searched again.
  EditorState::ReplaceResult all = state.replaceAll("cat", "cat cat", {false, true});
  EXPECT_EQ(all.count, 1u);
  EXPECT_TRUE(all.complete);
  EXPECT_EQ(show(state), "a dog, a cat cat|, a catalog");
  state.textStart(false);
  all = state.replaceAll("cat", "", {});
  // Two from "cat cat" and one from the start of "catalog", now that parts of words count.
  EXPECT_EQ(all.count, 3u);
  EXPECT_EQ(show(state), "a dog, a  , a |alog");
  // Replace all is one step; undo brings the text back one step at a time.
  state.undo();
  EXPECT_EQ(state.buffer().text(), "a dog, a cat cat, a catalog");
  state.undo();
  state.undo();
  EXPECT_EQ(state.buffer().text(), "a cat, a Cat, a catalog");
  EXPECT_FALSE(state.modified());
}

TEST(EditorState, GroupedReplacementsAreOneStep) {
  EditorState state = parse("|x x x");
  // Each find selects a match for replaceSelection to overwrite, and leaves the cursor behind it,
  // so the loop ends when no "x" remains. Without the group, every replacement would be an undo
  // step of its own.
  state.beginGroup();
  while (state.find("x", {})) state.replaceSelection("yy");
  state.endGroup();
  EXPECT_EQ(show(state), "yy yy yy|");
  state.undo();
  EXPECT_EQ(show(state), "^x| x x");  // as before the first replacement
}

TEST(EditorState, ColumnsOfTheCursor) {
  EditorState state = parse("\t漢\x82|x");
  // The tab fills columns 0 to 7, the wide character 8 and 9, and the invalid byte 10, which puts
  // the cursor in column 11.
  EXPECT_EQ(state.cursorColumn(), 11);
  EXPECT_EQ(state.cursorLine(), 0u);
  EXPECT_EQ(state.positionAt(0, 9), 1u);  // inside the wide character: its start
  // A column past the end gives the line's end: 1 byte for the tab, 3 for the wide character, 1
  // invalid byte and the "x" make 6.
  EXPECT_EQ(state.positionAt(0, 40), 6u);
}

// An offset within a character goes back to its start. Byte 2 of the first text lies inside the
// three-byte character that begins at 1; byte 3 of the second lies between CR and LF, so the
// cursor goes to 2; in the third, the combining mark leads back to its letter at 0.
TEST(EditorState, ClicksLandOnCharacterBoundaries) {
  run({
      {"|a漢b", {"click:2"}, "a|漢b"},
      {"|ab\r\ncd", {"click:3"}, "ab|\r\ncd"},
      {"|e\u0301x", {"click:2"}, "|e\u0301x"},
  });
}

TEST(EditorState, AMarkThatComesToJoinACharacterIsNeverSplitByTheCursor) {
  run({
      // Typed before a lone combining mark, the character takes it.
      {"|\u0301", {"type:O"}, "O\u0301|"},
      {"|\u0301\u0302b", {"type:a"}, "a\u0301\u0302|b"},
      {"x\n|\u0301", {"type:yz"}, "x\nyz\u0301|"},
      // A line end deleted before a mark that started the next line.
      {"a|\n\u0301b", {"del"}, "a\u0301|b"},
      {"a\n|\u0301b", {"bs"}, "a\u0301|b"},
      // Nothing to join at a line start.
      {"a\n|\u0301", {"type:\n"}, "a\n\n|\u0301"},
  });
}

}  // namespace
}  // namespace tui
