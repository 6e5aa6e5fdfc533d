#include "tui/editor.h"

#include <algorithm>
#include <array>
#include <climits>
#include <utility>

#include "tui/clipboard.h"
#include "tui/commands.h"
#include "tui/editor_dialog.h"
#include "tui/indicator.h"
#include "tui/keys.h"
#include "tui/pasted_text.h"
#include "tui/scroll_bar.h"
#include "tui/text.h"
#include "tui/text_columns.h"

namespace tui {

// The editor whose text serves as the clipboard, or null when there is none; cut, copy and paste
// then do nothing.
TEditor* TEditor::clipboard = nullptr;
// The last search is kept for all editors, so cmSearchAgain in another window repeats it.
std::string TEditor::findStr;
std::string TEditor::replaceStr;
std::uint16_t TEditor::editorFlags = efBackupFiles | efPromptOnReplace;

// The commands that depend on a focused editor; SetState disables them all when the editor loses
// that role.
TCommandSet editorCommands() {
  return TCommandSet{cmCut,  cmCopy,    cmPaste,       cmUndo, cmClear,
                     cmFind, cmReplace, cmSearchAgain, cmSave, cmSaveAs};
}

namespace {

/// Columns the horizontal scroll bar spans at the least.
constexpr int minScrollWidth = 256;

/// Lines the wheel scrolls at a time.
constexpr int wheelLines = 3;

/// Entries of the editor's palette.
constexpr std::uint8_t textColour = 1;
// The last of the 13 entries in GetPalette; a change there must keep this index valid.
constexpr std::uint8_t markedLineColour = 13;

void setCommandState(std::uint16_t command, bool enable) {
  if (enable) {
    TView::EnableCommand(command);
  } else {
    TView::DisableCommand(command);
  }
}

}  // namespace

TEditor::TEditor(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                 TIndicator* indicator)
    : TView(bounds), hScrollBar_(hScrollBar), vScrollBar_(vScrollBar), indicator_(indicator) {
  growMode = gfGrowHiX | gfGrowHiY;
  options = static_cast<std::uint16_t>(options | ofSelectable);
  eventMask = static_cast<std::uint16_t>(evMouseDown | evMouseWheel | evKeyDown | evCommand |
                                         evBroadcast | evPaste);
  ShowCursor();
  Update(false);
}

TEditor::~TEditor() {
  // Other editors reach the clipboard through this pointer, so it must not outlive the editor.
  if (clipboard == this) clipboard = nullptr;
}

bool TEditor::SetText(std::string_view text) {
  // When loading fails, the user is told and the scroll position and the mark are left as they
  // were.
  if (!state_.load(text)) {
    EditorDialogArgs args;
    EditorDialog(edOutOfMemory, args);
    return false;
  }
  // Set directly and not through SetDelta: the Update below gives the bars their new values and
  // draws once.
  delta_ = {0, 0};
  maxWidthSeen_ = 0;
  changedFrom_ = 0;
  // The mark belonged to the old text; dropping it before Update keeps TrackMarkedLine from
  // looking for it in the new one.
  markedLine_ = noLine;
  Update(true);
  return true;
}

void TEditor::SetSelect(std::size_t anchor, std::size_t cursor) {
  state_.select(anchor, cursor);
  Update(false);
}

void TEditor::SetState(std::uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  // Other state bits, such as visibility, change neither the bars nor the commands.
  if ((aState & (sfActive | sfFocused)) == 0) return;
  const bool active = GetState(sfActive) && GetState(sfFocused);
  // The bars and the indicator sit on the window's frame, which is drawn
  // active only while the window has the focus: they show exactly then, so
  // that a message box over the window leaves a frame all in single lines.
  for (TView* v : {static_cast<TView*>(hScrollBar_), static_cast<TView*>(vScrollBar_),
                   static_cast<TView*>(indicator_)}) {
    if (v == nullptr) continue;
    if (active) {
      v->Show();
    } else {
      v->Hide();
    }
  }
  if (active) {
    UpdateCommands();
  } else {
    // Command states are shared by the whole program, so they must not stay enabled for an editor
    // that would not receive them.
    DisableCommands(editorCommands());
  }
}

void TEditor::ChangeBounds(const TRect& bounds) {
  TView::ChangeBounds(bounds);
  // A new size changes the page and range of the bars and may leave the cursor outside the view.
  Update(false);
}

const TPalette* TEditor::GetPalette() const {
  // The window's scroller colours, text and selected text, then the
  // colours of a LineColourer and of the marked line.
  static const TPalette palette({6, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19});
  return &palette;
}

bool TEditor::Valid(std::uint16_t /*command*/) { return isValid; }

// Lays the selection over the colours already in place. Positions are byte offsets in the text and
// become columns through columnOf, then cells by subtracting firstColumn. In a line of plain
// letters starting at 100, a selection from 104 to 106 covers columns 4 and 5; with firstColumn 2
// those are cells 2 and 3.
void TEditor::LineColours(std::size_t line, std::string_view text, int firstColumn,
                          std::vector<std::uint8_t>& colours) {
  if (!state_.hasSelection()) return;
  const TextBuffer& buffer = state_.buffer();
  const std::size_t start = buffer.lineStart(line);
  const std::size_t end = start + text.size();
  const std::size_t selStart = state_.selectionStart();
  const std::size_t selEnd = state_.selectionEnd();
  // The selection ends at or before the line's first byte, or starts beyond its end.
  if (selEnd <= start || selStart > end) return;
  int from = selStart <= start ? 0 : columnOf(text, selStart - start);
  // A selection that goes on past the line end marks the rest of the row.
  int to = selEnd > end ? INT_MAX : columnOf(text, selEnd - start);
  if (selStart == end && selEnd <= end) return;
  const int width = static_cast<int>(colours.size());
  from = std::max(from - firstColumn, 0);
  // INT_MAX stands for "to the right edge" and is tested first, so nothing is subtracted from it.
  to = to == INT_MAX ? width : std::min(to - firstColumn, width);
  for (int x = from; x < to; ++x) colours[static_cast<std::size_t>(x)] = 2;
}

// Does nothing here; Update calls it after a change of text with the first line affected.
void TEditor::TextChanged(std::size_t /*firstLine*/) {}

void TEditor::SetLineColourer(std::unique_ptr<LineColourer> colourer) {
  colourer_ = std::move(colourer);
  DrawView();
}

void TEditor::MarkLine(std::size_t line) {
  const TextBuffer& buffer = state_.buffer();
  // A line beyond the text removes the existing mark and sets none.
  if (line >= buffer.lineCount()) {
    ClearMarkedLine();
    return;
  }
  markedLine_ = line;
  // The text and the line count at this moment are what TrackMarkedLine later uses to find the
  // line again.
  markedText_ = buffer.lineText(line, scratch_);
  markedLineCount_ = buffer.lineCount();
  DrawView();
}

void TEditor::ClearMarkedLine() {
  if (markedLine_ == noLine) return;
  markedLine_ = noLine;
  markedText_.clear();
  DrawView();
}

void TEditor::TrackMarkedLine(std::size_t firstChanged) {
  if (markedLine_ == noLine) return;
  const TextBuffer& buffer = state_.buffer();
  const std::size_t lines = buffer.lineCount();
  // Where the line is when the change lay after it, and when it lay before
  // it (moved by the lines the change added or removed). The first line of
  // the change decides between the two when both hold the marked text; a
  // line whose text changed is at neither.
  const std::size_t stayed = markedLine_;
  // The comparison comes first because the values are unsigned: removing more lines than lie
  // before the mark would wrap below zero.
  const std::size_t moved =
      markedLine_ + lines >= markedLineCount_ ? markedLine_ + lines - markedLineCount_ : noLine;
  auto holdsMarkedText = [&](std::size_t line) {
    return line < lines && buffer.lineText(line, scratch_) == markedText_;
  };
  const bool atStayed = holdsMarkedText(stayed);
  const bool atMoved = moved != stayed && holdsMarkedText(moved);
  // If both places match, a change that starts after the mark leaves it where it was; one that
  // starts at or before it moves it.
  if (atStayed && (!atMoved || firstChanged > markedLine_)) {
    markedLine_ = stayed;
  } else if (atMoved) {
    markedLine_ = moved;
  } else {
    markedLine_ = noLine;
    markedText_.clear();
  }
  // The next edit is measured from this count, so it is renewed after every tracked change.
  markedLineCount_ = lines;
}

void TEditor::BaseColours(std::size_t line, std::string_view text,
                          std::vector<std::uint8_t>& colours) {
  // The mark takes the whole row, past the end of the text too, and the colourer is not asked for
  // this line.
  if (line == markedLine_) {
    std::fill(colours.begin(), colours.end(), markedLineColour);
    return;
  }
  if (colourer_ == nullptr || text.empty()) return;
  // The colourer works with one colour per byte of the text; the loop below turns these into one
  // per visible cell.
  byteColours_.assign(text.size(), textColour);
  colourer_->colourLine(line, text, byteColours_);
  // Only the characters up to the right edge of the view are looked at.
  const int first = delta_.x;
  const int last = first + static_cast<int>(colours.size());
  std::size_t at = 0;
  int column = 0;
  while (at < text.size() && column < last) {
    const ShownChar shown = shownChar(text, at, column);
    // A character of length 0 would never advance the loop.
    if (shown.length == 0) break;
    // A character of several bytes takes the colour of its first byte.
    const std::uint8_t colour = byteColours_[at];
    // Cuts a character at the view's edges: one covering columns 8 to 15, with the view starting
    // at column 10, colours cells 0 to 5.
    for (int x = std::max(column, first); x < std::min(column + shown.width, last); ++x) {
      colours[static_cast<std::size_t>(x - first)] = colour;
    }
    at += shown.length;
    column += shown.width;
  }
}

void TEditor::Draw() {
  const TextBuffer& buffer = state_.buffer();
  const int width = size().x;
  // Keeps the result of MapColor per palette entry for this one drawing; -1 marks an entry not yet
  // looked up.
  std::array<int, 256> attrOf{};
  attrOf.fill(-1);
  auto attribute = [&](std::uint8_t index) {
    if (attrOf[index] < 0) attrOf[index] = MapColor(index);
    return static_cast<std::uint8_t>(attrOf[index]);
  };
  std::vector<Cell> row(static_cast<std::size_t>(std::max(width, 0)));
  std::vector<std::uint8_t> colours;
  for (int y = 0; y < size().y; ++y) {
    const std::size_t line = static_cast<std::size_t>(delta_.y) + static_cast<std::size_t>(y);
    if (line < buffer.lineCount()) {
      const std::string_view text = buffer.lineText(line, scratch_);
      const std::u32string cells = lineCells(text, delta_.x, width);
      colours.assign(row.size(), textColour);
      // The order decides who wins: plain text colour first, then the colourer or the mark, and
      // the selection over both.
      BaseColours(line, text, colours);
      LineColours(line, text, delta_.x, colours);
      for (std::size_t x = 0; x < row.size(); ++x) row[x] = Cell{cells[x], attribute(colours[x])};
    } else {
      // Rows below the last line are blanked, so nothing of earlier content remains there.
      std::fill(row.begin(), row.end(), Cell{U' ', attribute(1)});
    }
    WriteBuf(0, y, width, 1, row.data());
  }
}

bool TEditor::ClipCopy() {
  if (clipboard == nullptr || isClipboard() || !state_.hasSelection()) return false;
  const std::string text = state_.selectedText();
  if (!clipboard->SetText(text)) return false;
  copyToTerminalClipboard(text);
  UpdateCommands();
  return true;
}

bool TEditor::ClipCut() {
  // Nothing is deleted unless the copy succeeded, so a failed copy loses no text.
  if (!ClipCopy()) return false;
  // Must be read before the deletion, which removes the selection.
  changedFrom_ = state_.buffer().lineOf(state_.selectionStart());
  return Changed(state_.deleteSelection());
}

bool TEditor::ClipPaste() {
  if (clipboard == nullptr || isClipboard() || clipboard->state_.buffer().length() == 0)
    return false;
  changedFrom_ = state_.buffer().lineOf(state_.selectionStart());
  return Changed(state_.paste(clipboard->state_.buffer().text()));
}

void TEditor::Find() {
  EditorDialogArgs args;
  args.find = findStr;
  args.options = editorFlags;
  // On cancel, the shared strings and flags keep their former values.
  if (EditorDialog(edFind, args) == cmCancel) return;
  findStr = args.find;
  // Takes the dialog's options but carries efBackupFiles over from the old flags. Clearing
  // efDoReplace makes a later cmSearchAgain search without replacing.
  editorFlags =
      static_cast<std::uint16_t>((args.options | (editorFlags & efBackupFiles)) & ~efDoReplace);
  DoSearchReplace();
}

void TEditor::Replace() {
  EditorDialogArgs args;
  args.find = findStr;
  args.replace = replaceStr;
  args.options = editorFlags;
  if (EditorDialog(edReplace, args) == cmCancel) return;
  findStr = args.find;
  replaceStr = args.replace;
  // efDoReplace stays set after this call, so cmSearchAgain repeats the replacement and not just
  // the search.
  editorFlags =
      static_cast<std::uint16_t>(args.options | (editorFlags & efBackupFiles) | efDoReplace);
  DoSearchReplace();
}

// Runs the stored search in one of three ways, chosen by editorFlags: a plain find, a replace all
// in one call when no prompt is wanted, or a loop that finds, asks and replaces. Find, Replace and
// cmSearchAgain all come through here.
void TEditor::DoSearchReplace() {
  if (findStr.empty()) return;
  const FindOptions how{(editorFlags & efCaseSensitive) != 0,
                        (editorFlags & efWholeWordsOnly) != 0};
  EditorDialogArgs args;
  if ((editorFlags & efDoReplace) == 0) {
    if (!state_.find(findStr, how)) {
      EditorDialog(edSearchFailed, args);
      return;
    }
    Update(false);
    return;
  }
  changedFrom_ = state_.cursorLine();
  if ((editorFlags & efReplaceAll) != 0 && (editorFlags & efPromptOnReplace) == 0) {
    const EditorState::ReplaceResult result = state_.replaceAll(findStr, replaceStr, how);
    // When replaceAll stopped short, a count of 0 does not mean the text is absent; Changed then
    // reports the lack of memory.
    if (result.count == 0 && result.complete) EditorDialog(edSearchFailed, args);
    Changed(result.complete);
    return;
  }
  // One replacement at a time, each confirmed when asked; together they are
  // one step of undo.
  bool found = false;
  // Each way out of the loop is a break, so endGroup is reached; a return inside it would leave
  // the undo group open.
  state_.beginGroup();
  for (;;) {
    if (!state_.find(findStr, how)) {
      // Running out of matches after at least one was found is the normal end and gives no
      // message.
      if (!found) EditorDialog(edSearchFailed, args);
      break;
    }
    found = true;
    // Brings the match into view and places the cursor before its screen position is passed to the
    // prompt.
    Update(false);
    std::uint16_t answer = cmYes;
    if ((editorFlags & efPromptOnReplace) != 0) {
      args.cursor = MakeGlobal(cursor());
      answer = EditorDialog(edReplacePrompt, args);
    }
    if (answer == cmCancel) break;
    // cmNo leaves this match and goes on to the next when replacing all; a failed replacement ends
    // the loop.
    if (answer == cmYes && !Changed(state_.replaceSelection(replaceStr))) break;
    if ((editorFlags & efReplaceAll) == 0) break;
  }
  state_.endGroup();
  // Follows endGroup so that the state of cmUndo is worked out with the group closed.
  Update(false);
}

void TEditor::ScrollToLine(std::size_t line) {
  const int rows = std::max(size().y, 1);
  const int target = static_cast<int>(std::min<std::size_t>(line, INT_MAX));
  if (target < delta_.y || target >= delta_.y + rows)
    SetDelta({delta_.x, std::max(target - rows / 2, 0)});
}

void TEditor::GoToLine(std::size_t line) {
  const TextBuffer& buffer = state_.buffer();
  line = std::min(line, buffer.lineCount() - 1);
  // Scrolling comes before the cursor moves; Update then finds the line in view and does not pull
  // it to the edge.
  ScrollToLine(line);
  state_.moveTo(buffer.lineStart(line), false);
  Update(false);
}

void TEditor::UpdateCommands() {
  // An editor without the focus must not alter commands that another view now governs. This also
  // covers the clipboard's editor when its text is set from elsewhere.
  if (!GetState(sfActive) || !GetState(sfFocused)) return;
  const bool selection = state_.hasSelection();
  setCommandState(cmUndo, canUndo && state_.canUndo());
  if (!isClipboard()) {
    setCommandState(cmCut, selection);
    setCommandState(cmCopy, selection);
    setCommandState(cmPaste, clipboard != nullptr && clipboard->state_.buffer().length() > 0);
  } else {
    // Within the clipboard's own window these have no meaning; cmClear and the searches still
    // work.
    DisableCommands({cmCut, cmCopy, cmPaste});
  }
  setCommandState(cmClear, selection);
  EnableCommands({cmFind, cmReplace, cmSearchAgain});
}

void TEditor::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  switch (event.what) {
    case evKeyDown:
      HandleKey(event);
      break;
    case evMouseDown:
    case evMouseWheel:
      HandleMouse(event);
      break;
    case evPaste: {
      // A paste from the terminal is one insertion and one step of undo,
      // its lines as they were (no auto-indent piling up).
      const std::string text = textForEditor(event.pasted, state_.buffer().lineEnding());
      if (!text.empty()) {
        selecting_ = false;
        changedFrom_ = state_.buffer().lineOf(state_.selectionStart());
        Changed(state_.paste(text));
      }
      ClearEvent(event);
      break;
    }
    case evCommand:
      if (RunCommand(event.message.command, false)) ClearEvent(event);
      break;
    case evBroadcast:
      if (event.message.command == cmScrollBarChanged &&
          (event.message.infoPtr == hScrollBar_ || event.message.infoPtr == vScrollBar_) &&
          event.message.infoPtr != nullptr) {
        SetDelta({hScrollBar_ != nullptr ? hScrollBar_->value() : delta_.x,
                  vScrollBar_ != nullptr ? vScrollBar_->value() : delta_.y});
        ClearEvent(event);
      }
      break;
    default:
      break;
  }
}

void TEditor::HandleKey(TEvent& event) {
  const std::uint16_t command = keys_.Translate(event);
  if (command == cmKeyUsed) {
    ClearEvent(event);
    return;
  }
  const bool shift = (event.keyDown.shift & kbShift) != 0;
  if (command != 0) {
    if (RunCommand(command, shift || selecting_)) ClearEvent(event);
    return;
  }
  const char32_t c = event.keyDown.charCode;
  if (c >= 32 && c != 127) {
    selecting_ = false;
    changedFrom_ = state_.buffer().lineOf(state_.selectionStart());
    Changed(state_.insertText(encodeUtf8(c)));
    ClearEvent(event);
  }
}

// Turns a point in the view into a text position. Points above or below the text are clamped to
// its first or last line, and a column left of the view counts as the view's first.
std::size_t TEditor::PositionAt(TPoint local) const {
  const TextBuffer& buffer = state_.buffer();
  const long line = std::clamp<long>(static_cast<long>(delta_.y) + local.y, 0,
                                     static_cast<long>(buffer.lineCount()) - 1);
  return state_.positionAt(static_cast<std::size_t>(line), delta_.x + std::max(local.x, 0));
}

void TEditor::HandleMouse(TEvent& event) {
  if (event.what == evMouseWheel) {
    // The wheel stops when the last line reaches the bottom: 100 lines in 25 rows give a last top
    // line of 75. The cursor stays at its place in the text and may scroll out of view.
    const int last = std::max(static_cast<int>(state_.buffer().lineCount()) - size().y, 0);
    SetDelta({delta_.x, std::clamp(delta_.y + wheelLines * event.mouse.wheel, 0, last)});
    ClearEvent(event);
    return;
  }
  if (event.mouse.doubleClick) {
    state_.selectWord(PositionAt(MakeLocal(event.mouse.where)));
    Update(false);
    ClearEvent(event);
    return;
  }
  const bool extend = (event.mouse.shift & kbShift) != 0;
  // With Shift the selection grows from its old anchor; without it, a new one starts at the click.
  state_.moveTo(PositionAt(MakeLocal(event.mouse.where)), extend);
  Update(false);
  // Drag: the selection follows the pointer; outside the view, the text
  // scrolls towards it as long as the button is held.
  while (MouseEvent(event, evMouseMove | evMouseAuto)) {
    TPoint local = MakeLocal(event.mouse.where);
    // Auto events repeat while the button is held, and each scrolls by one line or column. Plain
    // moves do not scroll by themselves.
    if (event.what == evMouseAuto) {
      TPoint d = delta_;
      if (local.x < 0) --d.x;
      if (local.x >= size().x) ++d.x;
      if (local.y < 0) --d.y;
      if (local.y >= size().y) ++d.y;
      // Dragging may bring the very last line to the top of the view, further than the wheel goes.
      const int last = std::max(static_cast<int>(state_.buffer().lineCount()) - 1, 0);
      SetDelta({std::max(d.x, 0), std::clamp(d.y, 0, last)});
    }
    // Brought back into the view after scrolling, so the cursor lands on a visible cell and Update
    // does not scroll a second time.
    local.x = std::clamp(local.x, 0, std::max(size().x - 1, 0));
    local.y = std::clamp(local.y, 0, std::max(size().y - 1, 0));
    state_.moveTo(PositionAt(local), true);
    Update(false);
  }
  ClearEvent(event);
}

bool TEditor::RunCommand(std::uint16_t command, bool select) {
  const int page = std::max(size().y - 1, 1);
  const TextBuffer& buffer = state_.buffer();
  auto edit = [&](bool ok) {
    Changed(ok);
    return true;
  };
  auto move = [&]() {
    Update(false);
    return true;
  };
  if (!EditorKeyMap::IsMovement(command)) {
    changedFrom_ = buffer.lineOf(state_.selectionStart());
    // The block that Ctrl-K B began ends with what is done to it (Ctrl-K K
    // copies it, Ctrl-K Y cuts it, typing replaces it): later movements
    // leave it alone again. Our choice; the mode keys keep it.
    if (command != cmStartSelect && command != cmInsMode && command != cmIndentMode)
      selecting_ = false;
  }
  switch (command) {
    case cmCharLeft:
      state_.charLeft(select);
      return move();
    case cmCharRight:
      state_.charRight(select);
      return move();
    case cmWordLeft:
      state_.wordLeft(select);
      return move();
    case cmWordRight:
      state_.wordRight(select);
      return move();
    case cmLineStart:
      state_.lineStart(select);
      return move();
    case cmLineEnd:
      state_.lineEnd(select);
      return move();
    case cmLineUp:
      state_.lineUp(select);
      return move();
    case cmLineDown:
      state_.lineDown(select);
      return move();
    case cmPageUp:
      SetDelta({delta_.x, std::max(delta_.y - page, 0)});
      state_.pageUp(page, select);
      return move();
    case cmPageDown: {
      const int last = std::max(static_cast<int>(buffer.lineCount()) - size().y, 0);
      SetDelta({delta_.x, std::min(delta_.y + page, last)});
      state_.pageDown(page, select);
      return move();
    }
    case cmTextStart:
      state_.textStart(select);
      return move();
    case cmTextEnd:
      state_.textEnd(select);
      return move();
    case cmWindowTop:
      state_.moveToLine(static_cast<std::size_t>(delta_.y), select);
      return move();
    case cmWindowBottom: {
      const std::size_t bottom = static_cast<std::size_t>(delta_.y + std::max(size().y - 1, 0));
      state_.moveToLine(std::min(bottom, buffer.lineCount() - 1), select);
      return move();
    }
    case cmNewLine:
      return edit(state_.newLine());
    case cmBackSpace:
      return edit(state_.backspace());
    case cmDelChar:
      return edit(state_.deleteChar());
    case cmDelWord:
      return edit(state_.deleteWord());
    case cmDelEnd:
      return edit(state_.deleteToLineEnd());
    case cmDelStart:
      state_.select(buffer.lineStart(state_.cursorLine()), state_.cursor());
      return edit(state_.deleteSelection());
    case cmDelLine:
      return edit(state_.deleteLine());
    case cmInsertTab:
      return edit(state_.insertTab());
    case cmInsMode:
      state_.toggleOverwrite();
      SetState(sfCursorIns, state_.overwrite());
      return true;
    case cmIndentMode:
      state_.setAutoIndent(!state_.autoIndent());
      return true;
    case cmStartSelect:
      selecting_ = true;
      state_.moveTo(state_.cursor(), false);
      return move();
    case cmHideSelect:
      selecting_ = false;
      state_.moveTo(state_.cursor(), false);
      return move();
    case cmCut:
      ClipCut();
      return true;
    case cmCopy:
      ClipCopy();
      return true;
    case cmPaste:
      ClipPaste();
      return true;
    case cmClear:
      return edit(state_.deleteSelection());
    case cmUndo: {
      // The step may have changed the text before the cursor (a run of
      // Backspace, a replace all): the change starts at the earlier of the
      // selections before and after it.
      const std::size_t before = state_.selectionStart();
      if (canUndo && state_.undo()) {
        changedFrom_ = buffer.lineOf(std::min(before, state_.selectionStart()));
        Update(true);
      }
      return true;
    }
    case cmFind:
      Find();
      return true;
    case cmReplace:
      Replace();
      return true;
    case cmSearchAgain:
      DoSearchReplace();
      return true;
    default:
      return false;
  }
}

// Ends an edit. A failed one is reported as lack of memory, yet the view is refreshed all the
// same, since a replaceAll that stopped short may have changed part of the text. Passes ok on so
// that callers can stop.
bool TEditor::Changed(bool ok) {
  if (!ok) {
    EditorDialogArgs args;
    EditorDialog(edOutOfMemory, args);
  }
  Update(true);
  return ok;
}

void TEditor::SetDelta(TPoint delta) {
  // An unchanged position ends here, without touching the bars or drawing.
  if (delta.x == delta_.x && delta.y == delta_.y) return;
  delta_ = delta;
  if (hScrollBar_ != nullptr) hScrollBar_->SetValue(delta_.x);
  if (vScrollBar_ != nullptr) vScrollBar_->SetValue(delta_.y);
  // The cursor stays at its place in the text, so its place in the view shifts against the
  // scrolling.
  SetCursor(state_.cursorColumn() - delta_.x, static_cast<int>(state_.cursorLine()) - delta_.y);
  DrawView();
}

void TEditor::TrackCursor(int line, int column) {
  TPoint d = delta_;
  const int rows = std::max(size().y, 1);
  const int cols = std::max(size().x, 1);
  if (line < d.y) d.y = line;
  if (line >= d.y + rows) d.y = line - rows + 1;
  if (column < d.x) d.x = column;
  if (column >= d.x + cols) d.x = column - cols + 1;
  SetDelta(d);
}

void TEditor::Update(bool textChanged) {
  // The cursor's line and column, worked out once (a column walks its line).
  const int line = static_cast<int>(std::min<std::size_t>(state_.cursorLine(), INT_MAX));
  const int column = state_.cursorColumn();
  // Comes before the bars are set, since it may change the delta_ they are given.
  TrackCursor(line, column);
  const TextBuffer& buffer = state_.buffer();
  const int lines = static_cast<int>(std::min<std::size_t>(buffer.lineCount(), INT_MAX));
  // The width grows with the columns the cursor has visited and is not measured over the whole
  // text; it starts afresh in SetText. The extra column is for a cursor behind the last character.
  maxWidthSeen_ = std::max(maxWidthSeen_, column + 1);
  if (vScrollBar_ != nullptr) {
    vScrollBar_->SetParams(delta_.y, 0, std::max(lines - size().y, 0), std::max(size().y - 1, 1),
                           1);
  }
  if (hScrollBar_ != nullptr) {
    // As the classic editor, the bar spans at least 256 columns, so it has a
    // thumb to drag even while the lines are short.
    const int width = std::max(maxWidthSeen_, minScrollWidth);
    // In a view 80 columns wide the range ends at 256 - 80 = 176; if the text is scrolled further,
    // it extends to delta_.x so that the bar's value stays within it.
    hScrollBar_->SetParams(delta_.x, 0, std::max(width - size().x, delta_.x),
                           std::max(size().x / 2, 1), 1);
  }
  if (indicator_ != nullptr) {
    indicator_->SetValue({column, line}, state_.modified());
  }
  // Needed even after TrackCursor, because SetDelta returns early when the text did not scroll.
  SetCursor(column - delta_.x, line - delta_.y);
  if (textChanged) {
    // The mark is moved first, so TextChanged already finds it on its new line.
    TrackMarkedLine(changedFrom_);
    TextChanged(changedFrom_);
  }
  UpdateCommands();
  DrawView();
}

}  // namespace tui
