#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tui/text_buffer.h"

namespace tui {

/// How a search compares.
struct FindOptions {
  bool caseSensitive = false;  ///< else letters match in either case
  bool wholeWords = false;     ///< the match neither starts nor ends inside a word
};

/// Where the first match of what starts at or after from, and its length in
/// the text (a match that ignores case may differ in bytes from what), or
/// found == false. Matches lie inside one line (what holds no line end).
/// Reads the buffer on both sides of its gap without moving it.
struct FindResult {
  bool found = false;
  std::size_t position = 0;
  std::size_t length = 0;
};
FindResult findText(const TextBuffer& buffer, std::string_view what, std::size_t from,
                    FindOptions options);

/// Whether the byte belongs to a word, for word movement, Ctrl-T and whole
/// word searches: letters, digits, "_" and every byte of a non-ASCII
/// character.
bool isWordByte(char c);

/// The text, cursor, selection, modes and undo log of an editor, without a
/// screen: the editor view maps keys and the mouse to these operations and
/// draws from buffer(). Positions are byte offsets into the text; the
/// cursor always stands on a character boundary (never inside a UTF-8
/// sequence, before a combining mark or between the CR and LF of a line
/// end). Columns are display columns (see tui/text_columns.h).
///
/// The selection runs between anchor() and cursor(); moving with select
/// false drops it, with select true extends it. Editing operations return
/// false when memory runs out ("Not enough memory for this operation."),
/// leaving text, cursor and undo log as they were.
///
/// Undo: every change is recorded; each undo() takes back one step. A run
/// of typing (characters, Enter, Tab), a run of Del or a run of Backspace
/// is one step while the cursor does not move otherwise in between; cut,
/// paste, clear, each deletion key outside those runs, replace and replace
/// all are one step each. Undo goes back to the text as loaded or as last
/// saved (markSaved); modified() is true while there is something to undo.
class EditorState {
 public:
  EditorState() = default;

  // Accessors.
  const TextBuffer& buffer() const { return buffer_; }
  std::size_t cursor() const { return cursor_; }
  std::size_t anchor() const { return anchor_; }
  std::size_t selectionStart() const { return std::min(anchor_, cursor_); }
  std::size_t selectionEnd() const { return std::max(anchor_, cursor_); }
  bool hasSelection() const { return anchor_ != cursor_; }
  /// Typing replaces the characters under the cursor (Ins toggles it).
  bool overwrite() const { return overwrite_; }
  /// Enter copies the leading blanks and tabs of the line (Ctrl-O).
  bool autoIndent() const { return autoIndent_; }
  bool modified() const { return !undo_.empty(); }
  bool canUndo() const { return !undo_.empty(); }

  // Inquiries.
  std::size_t cursorLine() const { return buffer_.lineOf(cursor_); }
  /// Display column of the cursor (0 based; the indicator shows it plus 1).
  int cursorColumn() const { return columnOf(cursor_); }
  /// Display column where the character at position starts in its line.
  int columnOf(std::size_t position) const;
  /// The position of the character whose cells hold column in line (the
  /// line's end past its last character).
  std::size_t positionAt(std::size_t line, int column) const;
  std::string selectedText() const;

  // Mutators.
  /// Replaces the text (a file's contents); cursor at the start, nothing
  /// to undo, not modified. False when memory runs out.
  bool load(std::string_view text);
  /// Takes a buffer filled elsewhere (a file read block by block), without
  /// copying it; as load.
  void load(TextBuffer&& buffer);
  /// The text as it is now is the saved one: nothing left to undo.
  void markSaved();
  void toggleOverwrite() { overwrite_ = !overwrite_; }
  void setOverwrite(bool on) { overwrite_ = on; }
  void setAutoIndent(bool on) { autoIndent_ = on; }
  /// Starts and ends a group of changes that undo takes back as one step
  /// (replacements confirmed one by one; groups nest).
  void beginGroup();
  void endGroup();

  // Movement. Each moves the cursor; select keeps the anchor (extending the
  // selection), else the anchor follows the cursor.
  void charLeft(bool select);   ///< to the previous line's end at a line start
  void charRight(bool select);  ///< to the next line's start at a line end
  void wordLeft(bool select);   ///< to the start of this or the previous word
  void wordRight(bool select);  ///< to the start of the next word
  void lineStart(bool select);
  void lineEnd(bool select);
  /// Up and down keep the column the cursor had when the run of vertical
  /// moves began, through shorter lines.
  void lineUp(bool select);
  void lineDown(bool select);
  void pageUp(int lines, bool select);
  void pageDown(int lines, bool select);
  void textStart(bool select);
  void textEnd(bool select);
  /// To the wanted column of line (Ctrl-Home/End: the window's top and
  /// bottom lines).
  void moveToLine(std::size_t line, bool select);
  /// To position (a click or a drag), put on the character boundary at or
  /// before it.
  void moveTo(std::size_t position, bool select);
  /// Selects from anchor to cursor (block marks); both put on boundaries.
  void select(std::size_t anchor, std::size_t cursor);
  /// Selects the word holding position, or the word that ends there (a
  /// double click); elsewhere only moves the cursor there.
  void selectWord(std::size_t position);

  // Editing.
  /// Typing: text replaces the selection or, in overwrite mode, as many
  /// characters after the cursor as it has (not past the line end).
  bool insertText(std::string_view text);
  /// Enter: the text's own line end, then (with auto-indent) the blanks and
  /// tabs that start the line, as far as they lie before the cursor.
  bool newLine();
  bool insertTab() { return insertText("\t"); }
  /// Del: the selection, else the character after the cursor (a line end is
  /// one character).
  bool deleteChar();
  /// Backspace: the selection, else the character before the cursor.
  bool backspace();
  /// Ctrl-Y: the cursor's line with its line end.
  bool deleteLine();
  /// Ctrl-T: from the cursor to the start of the next word.
  bool deleteWord();
  /// Ctrl-Q Y: from the cursor to the end of its line.
  bool deleteToLineEnd();
  /// Clear: removes the selection.
  bool deleteSelection();
  /// Cut: the selection's text into text, then removed.
  bool cut(std::string& text);
  /// Paste: text replaces the selection; the cursor goes after it.
  bool paste(std::string_view text);
  /// Takes back one step; false when there is none.
  bool undo();

  // Search.
  /// Finds what from the cursor on and selects the match (cursor at its
  /// end, so finding again goes on after it); false when not found.
  bool find(std::string_view what, FindOptions options);
  /// Replaces the selection by text (one step), cursor after it.
  bool replaceSelection(std::string_view text);
  struct ReplaceResult {
    std::size_t count = 0;  ///< replacements made
    bool complete = true;   ///< false when memory ran out on the way
  };
  /// Replaces every match of what from the cursor to the end of the text
  /// by with, as one step; the cursor ends after the last replacement.
  ReplaceResult replaceAll(std::string_view what, std::string_view with, FindOptions options);

 private:
  /// What kind of change extends the open undo step.
  enum class Run { none, typing, deleteForward, deleteBackward };
  struct Edit {
    std::size_t position = 0;
    std::string removed;
    std::string inserted;
  };
  struct Step {
    std::vector<Edit> edits;
    std::size_t cursorBefore = 0;
    std::size_t anchorBefore = 0;
  };

  std::size_t nextPosition(std::size_t position) const;
  std::size_t previousPosition(std::size_t position) const;
  std::size_t boundaryAtOrBefore(std::size_t position) const;
  void setCursor(std::size_t position, bool select);
  void moveVertically(std::size_t line, bool select);
  /// Replaces count bytes at position by text as a change of the given
  /// run; the cursor goes after the text, the selection is dropped.
  bool replace(std::size_t position, std::size_t count, std::string_view text, Run run);
  bool replaceGuarded(std::size_t position, std::size_t count, std::string_view text, Run run);
  bool deleteRange(std::size_t from, std::size_t to, Run run);

  TextBuffer buffer_;
  std::size_t cursor_ = 0;
  std::size_t anchor_ = 0;
  /// The column up and down aim for, or -1 when the next vertical move
  /// takes it from the cursor.
  int wantedColumn_ = -1;
  bool overwrite_ = false;
  bool autoIndent_ = true;
  std::vector<Step> undo_;
  Run openRun_ = Run::none;
  int groupDepth_ = 0;
  bool groupStarted_ = false;
};

}  // namespace tui
