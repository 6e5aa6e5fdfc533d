/*
 * Edits one line held as code points, so that positions are plain indexes into text_ and UTF-8
 * appears only where text enters or leaves. Keys that edit or move go through HandleKey and finish
 * in MoveCursor, which clamps the cursor, updates the selection, scrolls through AdjustFirst and
 * redraws. SelectAll and the mouse loops set the positions themselves. Equal selStart_ and selEnd_
 * mean no selection; otherwise the cursor is at one of the two ends, and MoveCursor relies on that
 * to find the fixed one.
 */
#include "tui/input_line.h"

#include <algorithm>

#include "tui/clipboard.h"
#include "tui/text.h"

namespace tui {

namespace {

const TPalette inputLinePalette = makePalette({19, 19, 20, 21});

// Shift is allowed, as it belongs to ordinary typing; Alt and Ctrl combinations are refused and
// stay free for other views.
bool printable(const KeyDownEvent& key) {
  return key.charCode >= 0x20 && key.charCode != 0x7F &&
         (key.shift & (kbAltShift | kbCtrlShift)) == 0;
}

}  // namespace

TInputLine::TInputLine(const TRect& bounds, std::size_t maxLen) : TView(bounds), maxLen_(maxLen) {
  options = static_cast<std::uint16_t>(options | ofSelectable | ofFirstClick);
  SetState(sfCursorVis, true);
  SetCursor(1, 0);
}

std::string TInputLine::data() const { return encodeUtf8(text_); }

const TPalette* TInputLine::GetPalette() const { return &inputLinePalette; }

void TInputLine::SetText(std::string_view text) {
  text_ = decodeUtf8(text);
  // Cutting by code points can't split a UTF-8 sequence.
  if (text_.size() > maxLen_) text_.resize(maxLen_);
  selStart_ = selEnd_ = anchor_ = 0;
  // firstPos_ may still lie beyond a shorter new text; AdjustFirst, called from here, pulls it
  // back.
  MoveCursor(text_.size(), false);
}

void TInputLine::SelectAll(bool enable) {
  selStart_ = 0;
  selEnd_ = enable ? text_.size() : 0;
  anchor_ = 0;
  curPos_ = selEnd_;
  // With 20 text columns and 50 characters the view starts at 30, so the end of the text is shown.
  firstPos_ = curPos_ > static_cast<std::size_t>(std::max(TextColumns(), 0))
                  ? curPos_ - static_cast<std::size_t>(std::max(TextColumns(), 0))
                  : 0;
  SetCursor(static_cast<int>(curPos_ - firstPos_) + 1, 0);
}

void TInputLine::SetState(std::uint16_t aState, bool enable) {
  // Comes first because the test below reads the updated sfSelected. When the state is lost,
  // enable is false, which drops the selection and puts the cursor at 0.
  TView::SetState(aState, enable);
  // Coming to the line selects its text, so that typing replaces it.
  if ((aState & sfSelected) != 0 || ((aState & sfActive) != 0 && GetState(sfSelected)))
    SelectAll(enable);
}

std::size_t TInputLine::DataSize() { return 1; }

void TInputLine::GetData(DataRecord& record, std::size_t at) {
  if (at >= record.size()) return;
  DataField& field = record[at];
  // An unset field or one that already holds text is filled; another type is left alone.
  if (std::holds_alternative<std::monostate>(field) || std::holds_alternative<std::string>(field))
    field = data();
}

void TInputLine::SetData(const DataRecord& record, std::size_t at) {
  if (at >= record.size()) return;
  if (const auto* text = std::get_if<std::string>(&record[at])) {
    SetText(*text);
    SelectAll(true);
  }
}

bool TInputLine::CanScroll(int delta) const {
  if (delta < 0) return firstPos_ > 0;
  // With 25 characters and 20 columns this is true up to firstPos_ 4 and false from 5, where the
  // last character is visible.
  if (delta > 0) return static_cast<int>(text_.size() - firstPos_) > TextColumns();
  return false;
}

void TInputLine::AdjustFirst() {
  auto columns = static_cast<std::size_t>(std::max(TextColumns(), 0));
  if (firstPos_ > curPos_) firstPos_ = curPos_;
  // The cursor may stand one column past the text area, on the last column: with 20 columns,
  // curPos_ 25 moves firstPos_ from 0 to 5 and the cursor to column 21.
  if (curPos_ > firstPos_ + columns) firstPos_ = curPos_ - columns;
  SetCursor(static_cast<int>(curPos_ - firstPos_) + 1, 0);
}

void TInputLine::MoveCursor(std::size_t to, bool extend) {
  to = std::min(to, text_.size());
  if (extend) {
    // Without a selection the old cursor position becomes the fixed end; with one, it is the end
    // away from the cursor. With 2 to 6 selected and the cursor at 6, Shift-Left gives 2 to 5 and
    // Shift-Home gives 0 to 2.
    if (selStart_ == selEnd_) {
      anchor_ = curPos_;
    } else {
      anchor_ = curPos_ == selStart_ ? selEnd_ : selStart_;
    }
    selStart_ = std::min(anchor_, to);
    selEnd_ = std::max(anchor_, to);
  } else {
    selStart_ = selEnd_ = 0;
  }
  // Set only now, since the anchor is worked out from the old position.
  curPos_ = to;
  AdjustFirst();
  DrawView();
}

std::size_t TInputLine::MousePos(const TEvent& event) const {
  // Past the edges the cursor stays on the last column it can show.
  int x = std::clamp(MakeLocal(event.mouse.where).x, 1, std::max(size().x - 1, 1));
  // Column 1 shows firstPos_, so with firstPos_ 5 a click on column 3 means position 7.
  auto pos = static_cast<std::size_t>(x - 1) + firstPos_;
  return std::min(pos, text_.size());
}

// Gives the scroll direction for the arrow columns and for anything beyond them, so a drag that
// leaves the line keeps scrolling.
int TInputLine::MouseDelta(const TEvent& event) const {
  int x = MakeLocal(event.mouse.where).x;
  if (x <= 0) return -1;
  if (x >= size().x - 1) return 1;
  return 0;
}

// Leaves firstPos_ and the screen as they were; callers go on to MoveCursor to bring them up to
// date.
void TInputLine::DeleteSelection() {
  if (selStart_ >= selEnd_) return;
  text_.erase(selStart_, selEnd_ - selStart_);
  curPos_ = selStart_;
  selStart_ = selEnd_ = 0;
}

void TInputLine::InsertText(std::u32string_view text) {
  DeleteSelection();
  // Measured after the selection is gone: a full line of 10 with 3 characters selected has room
  // for 3. What doesn't fit is cut off.
  std::size_t room = maxLen_ > text_.size() ? maxLen_ - text_.size() : 0;
  text = text.substr(0, room);
  text_.insert(curPos_, text);
  MoveCursor(curPos_ + text.size(), false);
}

// Skips spaces, then the word before them: in "one two" position 7 leads to 4, and 4 leads to 0.
std::size_t TInputLine::WordLeft() const {
  std::size_t p = curPos_;
  while (p > 0 && text_[p - 1] == U' ') --p;
  while (p > 0 && text_[p - 1] != U' ') --p;
  return p;
}

// Skips the rest of the word, then the spaces, to land on the next word: in "one two" position 0
// leads to 4.
std::size_t TInputLine::WordRight() const {
  std::size_t p = curPos_;
  while (p < text_.size() && text_[p] != U' ') ++p;
  while (p < text_.size() && text_[p] == U' ') ++p;
  return p;
}

bool TInputLine::HandleKey(const TEvent& event) {
  const KeyDownEvent& key = event.keyDown;
  bool shift = (key.shift & kbShift) != 0;
  bool hasSelection = selStart_ < selEnd_;
  std::uint16_t code = key.keyCode;
  // Terminals report the clipboard keys either way.
  if (code == kbDel && shift) code = kbShiftDel;
  if (code == kbIns && shift) code = kbShiftIns;
  if (code == kbIns && (key.shift & kbCtrlShift) != 0) code = kbCtrlIns;
  switch (code) {
    case kbLeft:
      // The test keeps the unsigned position from wrapping below 0; the right end needs none, as
      // MoveCursor clamps it.
      MoveCursor(curPos_ > 0 ? curPos_ - 1 : 0, shift);
      return true;
    case kbRight:
      MoveCursor(curPos_ + 1, shift);
      return true;
    case kbCtrlLeft:
      MoveCursor(WordLeft(), shift);
      return true;
    case kbCtrlRight:
      MoveCursor(WordRight(), shift);
      return true;
    case kbHome:
      MoveCursor(0, shift);
      return true;
    case kbEnd:
      MoveCursor(text_.size(), shift);
      return true;
    case kbBack:
      if (hasSelection) {
        DeleteSelection();
      } else if (curPos_ > 0) {
        text_.erase(--curPos_, 1);
      }
      MoveCursor(curPos_, false);
      return true;
    case kbDel:
      if (hasSelection) {
        DeleteSelection();
      } else if (curPos_ < text_.size()) {
        text_.erase(curPos_, 1);
      }
      MoveCursor(curPos_, false);
      return true;
    case kbIns:
      SetState(sfCursorIns, !GetState(sfCursorIns));
      return true;
    case kbShiftDel:
      // Without a selection the key is still used up, but the clipboard keeps its text.
      if (hasSelection) {
        setClipboardText(
            encodeUtf8(std::u32string_view(text_).substr(selStart_, selEnd_ - selStart_)));
        DeleteSelection();
        MoveCursor(curPos_, false);
      }
      return true;
    case kbCtrlIns:
      if (hasSelection) {
        setClipboardText(
            encodeUtf8(std::u32string_view(text_).substr(selStart_, selEnd_ - selStart_)));
      }
      return true;
    case kbShiftIns: {
      // One line of the clipboard, without its control characters.
      std::u32string pasted;
      for (char32_t c : decodeUtf8(clipboardText())) {
        if (c == U'\r' || c == U'\n') break;
        if (c >= 0x20 && c != 0x7F) pasted.push_back(c);
      }
      InsertText(pasted);
      return true;
    }
    default:
      break;
  }
  if (key.keyCode == ctrlCode(U'y')) {
    text_.clear();
    curPos_ = firstPos_ = 0;
    MoveCursor(0, false);
    return true;
  }
  // On false HandleEvent leaves the event uncleared, which is how Down gets to a history button.
  if (!printable(key)) return false;
  if (hasSelection) DeleteSelection();
  // Overwriting keeps the length, so it also works in a full line; at the end of the text it turns
  // into an insert. An insert into a full line is dropped, yet the key counts as handled.
  if (GetState(sfCursorIns) && curPos_ < text_.size()) {
    text_[curPos_] = key.charCode;
    MoveCursor(curPos_ + 1, false);
  } else if (text_.size() < maxLen_) {
    InsertText(std::u32string(1, key.charCode));
  } else {
    MoveCursor(curPos_, false);
  }
  return true;
}

void TInputLine::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (!GetState(sfSelected)) return;
  if (event.what == evMouseDown) {
    int delta = MouseDelta(event);
    if (CanScroll(delta)) {
      // Held on an arrow: one character per repeat.
      do {
        if (CanScroll(delta)) {
          firstPos_ = static_cast<std::size_t>(static_cast<long>(firstPos_) + delta);
          // Only the view moves here, so the cursor may fall left of it; signed arithmetic gives
          // column -2 for curPos_ 2 and firstPos_ 5 instead of wrapping.
          SetCursor(static_cast<int>(curPos_) - static_cast<int>(firstPos_) + 1, 0);
        }
      } while (MouseEvent(event, evMouseAuto));
    } else if (event.mouse.doubleClick) {
      SelectAll(true);
    } else {
      std::size_t anchor = MousePos(event);
      curPos_ = anchor;
      selStart_ = selEnd_ = 0;
      do {
        // Only the timed repeats scroll, so the speed doesn't depend on mouse movement. It happens
        // before MousePos, which adds the new firstPos_.
        if (event.what == evMouseAuto) {
          int d = MouseDelta(event);
          if (CanScroll(d)) firstPos_ = static_cast<std::size_t>(static_cast<long>(firstPos_) + d);
        }
        curPos_ = MousePos(event);
        selStart_ = std::min(anchor, curPos_);
        selEnd_ = std::max(anchor, curPos_);
        SetCursor(static_cast<int>(curPos_) - static_cast<int>(firstPos_) + 1, 0);
      } while (MouseEvent(event, evMouseMove | evMouseAuto));
      anchor_ = anchor;
    }
    DrawView();
    ClearEvent(event);
  } else if (event.what == evKeyDown) {
    if (HandleKey(event)) ClearEvent(event);
  }
}

void TInputLine::Draw() {
  int w = size().x;
  if (w <= 0) return;
  std::uint8_t color = MapColor(GetState(sfFocused) ? 2 : 1);
  std::uint8_t arrows = MapColor(4);
  TDrawBuffer b(w);
  b.MoveChar(0, U' ', color, w);
  // substr throws if its start is past the end, hence the min.
  std::u32string_view shown = std::u32string_view(text_).substr(std::min(firstPos_, text_.size()));
  shown = shown.substr(0, static_cast<std::size_t>(std::max(TextColumns(), 0)));
  b.MoveStr(1, encodeUtf8(shown), color);
  if (CanScroll(1)) b.MoveChar(w - 1, U'►', arrows, 1);
  if (CanScroll(-1)) b.MoveChar(0, U'◄', arrows, 1);
  if (selStart_ < selEnd_) {
    // Clips the selection to the visible part: with firstPos_ 5 and 3 to 9 selected, left is 0 and
    // right is 4, which colours columns 1 to 4. The character 0 passed below changes the colour
    // and keeps the text.
    long left = std::max(static_cast<long>(selStart_) - static_cast<long>(firstPos_), 0L);
    long right = std::min(static_cast<long>(selEnd_) - static_cast<long>(firstPos_),
                          static_cast<long>(TextColumns()));
    if (left < right)
      b.MoveChar(static_cast<int>(left) + 1, 0, MapColor(3), static_cast<int>(right - left));
  }
  WriteLine(0, 0, w, 1, b);
  // Rows below the first hold no text and are blanked.
  for (int y = 1; y < size().y; ++y) WriteChar(0, y, U' ', 1, w);
}

}  // namespace tui
