#include "tui/input_line.h"

#include <algorithm>

#include "tui/clipboard.h"
#include "tui/pasted_text.h"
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

// Code points of the text (an invalid byte counts as one).
std::size_t codePoints(std::string_view text) {
  std::size_t n = 0;
  for (std::size_t p = 0; p < text.size(); p += decodeChar(text, p).length) ++n;
  return n;
}

// Bytes of the first count code points of the text.
std::size_t codePointPrefix(std::string_view text, std::size_t count) {
  std::size_t p = 0;
  for (; p < text.size() && count > 0; --count) p += decodeChar(text, p).length;
  return p;
}

}  // namespace

TInputLine::TInputLine(const TRect& bounds, std::size_t maxLen) : TView(bounds), maxLen_(maxLen) {
  options = static_cast<std::uint16_t>(options | ofSelectable | ofFirstClick);
  SetState(sfCursorVis, true);
  SetCursor(1, 0);
}

std::string TInputLine::data() const { return text_; }

std::size_t TInputLine::CharIndex(std::size_t at) const {
  std::size_t n = 0;
  for (std::size_t p = 0; p < at && p < text_.size(); p = nextChar(text_, p)) ++n;
  return n;
}

int TInputLine::Columns(std::size_t from, std::size_t to) const {
  if (from >= to) return 0;
  return textWidth(std::string_view(text_).substr(from, to - from));
}

void TInputLine::PlaceCursor() { SetCursor(Columns(firstPos_, curPos_) + 1, 0); }

const TPalette* TInputLine::GetPalette() const { return &inputLinePalette; }

void TInputLine::SetText(std::string_view text) {
  text_ = std::string(text.substr(0, codePointPrefix(text, maxLen_)));
  selStart_ = selEnd_ = anchor_ = 0;
  MoveCursor(text_.size(), false);
}

void TInputLine::SelectAll(bool enable) {
  selStart_ = 0;
  selEnd_ = enable ? text_.size() : 0;
  anchor_ = 0;
  curPos_ = selEnd_;
  firstPos_ = 0;
  AdjustFirst();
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
  if (delta > 0) return Columns(firstPos_, text_.size()) > TextColumns();
  return false;
}

void TInputLine::AdjustFirst() {
  // The cursor may stand on the column after the text (over the right
  // arrow), as in the classic line: columns of text left of it at most.
  int columns = std::max(TextColumns(), 0);
  if (firstPos_ > curPos_) firstPos_ = curPos_;
  if (Columns(firstPos_, curPos_) > columns) {
    // The leftmost start from which the cursor is in view: step back from
    // the cursor while the characters still fit.
    std::size_t p = curPos_;
    int used = 0;
    while (p > 0) {
      std::size_t before = prevChar(text_, p);
      int w = Columns(before, p);
      if (used + w > columns) break;
      used += w;
      p = before;
    }
    firstPos_ = p;
  }
  PlaceCursor();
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
  // A click on either cell of a wide character puts the cursor before it.
  int column = std::clamp(MakeLocal(event.mouse.where).x, 1, std::max(size().x - 1, 1)) - 1;
  std::size_t p = firstPos_;
  int used = 0;
  while (p < text_.size()) {
    std::size_t next = nextChar(text_, p);
    int w = Columns(p, next);
    if (used + w > column) break;
    used += w;
    p = next;
  }
  return p;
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

void TInputLine::InsertText(std::string_view text) {
  DeleteSelection();
  std::size_t length = codePoints(text_);
  std::size_t room = maxLen_ > length ? maxLen_ - length : 0;
  text = text.substr(0, codePointPrefix(text, room));
  text_.insert(curPos_, text);
  MoveCursor(curPos_ + text.size(), false);
}

std::size_t TInputLine::WordLeft() const {
  std::size_t p = curPos_;
  while (p > 0 && text_[p - 1] == ' ') --p;
  while (p > 0 && text_[p - 1] != ' ') --p;
  return p;
}

std::size_t TInputLine::WordRight() const {
  std::size_t p = curPos_;
  while (p < text_.size() && text_[p] != ' ') ++p;
  while (p < text_.size() && text_[p] == ' ') ++p;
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
      MoveCursor(prevChar(text_, curPos_), shift);
      return true;
    case kbRight:
      MoveCursor(nextChar(text_, curPos_), shift);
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
        std::size_t before = prevChar(text_, curPos_);
        text_.erase(before, curPos_ - before);
        curPos_ = before;
      }
      MoveCursor(curPos_, false);
      return true;
    case kbDel:
      if (hasSelection) {
        DeleteSelection();
      } else if (curPos_ < text_.size()) {
        text_.erase(curPos_, nextChar(text_, curPos_) - curPos_);
      }
      MoveCursor(curPos_, false);
      return true;
    case kbIns:
      SetState(sfCursorIns, !GetState(sfCursorIns));
      return true;
    case kbShiftDel:
      if (hasSelection) {
        setClipboardText(text_.substr(selStart_, selEnd_ - selStart_));
        copyToTerminalClipboard(clipboardText());
        DeleteSelection();
        MoveCursor(curPos_, false);
      }
      return true;
    case kbCtrlIns:
      if (hasSelection) {
        setClipboardText(text_.substr(selStart_, selEnd_ - selStart_));
        copyToTerminalClipboard(clipboardText());
      }
      return true;
    case kbShiftIns: {
      InsertText(textForOneLine(clipboardText()));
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
  if (!printable(key)) return false;
  if (hasSelection) DeleteSelection();
  std::string typed = encodeUtf8(key.charCode);
  if (GetState(sfCursorIns) && curPos_ < text_.size()) {
    text_.replace(curPos_, nextChar(text_, curPos_) - curPos_, typed);
    MoveCursor(curPos_ + typed.size(), false);
  } else if (codePoints(text_) < maxLen_) {
    InsertText(typed);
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
          firstPos_ = delta < 0 ? prevChar(text_, firstPos_) : nextChar(text_, firstPos_);
          PlaceCursor();
        }
      } while (MouseEvent(event, evMouseAuto));
    } else if (event.mouse.doubleClick) {
      SelectAll(true);
    } else {
      std::size_t anchor = MousePos(event);
      curPos_ = anchor;
      selStart_ = selEnd_ = 0;
      do {
        if (event.what == evMouseAuto) {
          int d = MouseDelta(event);
          if (CanScroll(d))
            firstPos_ = d < 0 ? prevChar(text_, firstPos_) : nextChar(text_, firstPos_);
        }
        curPos_ = MousePos(event);
        selStart_ = std::min(anchor, curPos_);
        selEnd_ = std::max(anchor, curPos_);
        PlaceCursor();
      } while (MouseEvent(event, evMouseMove | evMouseAuto));
      anchor_ = anchor;
    }
    DrawView();
    ClearEvent(event);
  } else if (event.what == evKeyDown) {
    if (HandleKey(event)) ClearEvent(event);
  } else if (event.what == evPaste) {
    // A paste from the terminal: its first line, as Shift-Ins takes one.
    InsertText(textForOneLine(event.pasted));
    ClearEvent(event);
  }
}

void TInputLine::Draw() {
  int w = size().x;
  if (w <= 0) return;
  std::uint8_t color = MapColor(GetState(sfFocused) ? 2 : 1);
  std::uint8_t arrows = MapColor(4);
  TDrawBuffer b(w);
  b.MoveChar(0, U' ', color, w);
  int columns = std::max(TextColumns(), 0);
  std::string_view shown = std::string_view(text_).substr(std::min(firstPos_, text_.size()));
  // A wide character that does not fit in the last column is left out
  // whole rather than cut in half.
  b.MoveStr(1, shown.substr(0, prefixForWidth(shown, columns)), color);
  if (CanScroll(1)) b.MoveChar(w - 1, U'►', arrows, 1);
  if (CanScroll(-1)) b.MoveChar(0, U'◄', arrows, 1);
  if (selStart_ < selEnd_) {
    int left = selStart_ > firstPos_ ? Columns(firstPos_, selStart_) : 0;
    int right = selEnd_ > firstPos_ ? std::min(Columns(firstPos_, selEnd_), columns) : 0;
    if (left < right) b.MoveChar(left + 1, 0, MapColor(3), right - left);
  }
  WriteLine(0, 0, w, 1, b);
  for (int y = 1; y < size().y; ++y) WriteChar(0, y, U' ', 1, w);
}

}  // namespace tui
