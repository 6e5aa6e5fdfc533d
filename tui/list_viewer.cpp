/*
 * Shows a scrolling window, one or more columns wide, onto items that a subclass supplies by
 * index. FocusItem brings the focused item, the first shown item, the vertical bar and the cursor
 * into line and redraws. Keys, wheel, mouse and the vertical bar's broadcasts reach it through
 * FocusItemNum, which clamps the index first. SetSteps must run again after a change of size,
 * since the page step follows from the height.
 */
#include "tui/list_viewer.h"

#include <algorithm>

#include "tui/group.h"
#include "tui/scroll_bar.h"
#include "tui/text.h"

namespace tui {

namespace {

const TPalette listViewerPalette = makePalette({26, 26, 27, 28, 29});

// Items one notch of the wheel moves (our choice, as most terminals do).
constexpr int wheelItems = 3;

}  // namespace

TListViewer::TListViewer(const TRect& bounds, int numCols, TScrollBar* hScrollBar,
                         TScrollBar* vScrollBar)
    : TView(bounds),
      hScrollBar_(hScrollBar),
      vScrollBar_(vScrollBar),
      numCols_(std::max(numCols, 1)) {
  options = static_cast<std::uint16_t>(options | ofFirstClick | ofSelectable);
  eventMask = static_cast<std::uint16_t>(eventMask | evBroadcast | evMouseWheel);
  SetState(sfCursorVis, false);
  SetSteps();
}

void TListViewer::SetSteps() {
  if (vScrollBar_ != nullptr) {
    // A single column pages by one row less than its height, so one item stays in sight; several
    // columns page by the whole window. With 10 rows, one column gives steps 9 and 1, three
    // columns give 30 and 10.
    int page = numCols_ == 1 ? size().y - 1 : size().y * numCols_;
    vScrollBar_->SetStep(std::max(page, 1), numCols_ == 1 ? 1 : size().y);
  }
  if (hScrollBar_ != nullptr) hScrollBar_->SetStep(std::max(size().x / numCols_, 1), 1);
}

const TPalette* TListViewer::GetPalette() const { return &listViewerPalette; }

std::string TListViewer::GetText(int /*item*/, int /*maxLen*/) const { return std::string(); }

bool TListViewer::IsSelected(int item) const { return item == focused_; }

void TListViewer::ChangeBounds(const TRect& bounds) {
  TView::ChangeBounds(bounds);
  SetSteps();
  // A smaller window may no longer hold the focused item, so focusing it again scrolls it back
  // into view.
  FocusItem(focused_);
}

void TListViewer::PlaceCursor(int extra) {
  int rows = std::max(size().y, 1);
  int offset = focused_ - topItem_;
  if (range_ <= 0 || offset < 0 || offset >= rows * numCols_) return;
  // Items run down a column and then on to the next one. With 10 rows and a column width of 14,
  // offset 23 is column 2, row 3, so the cursor goes to x = 2 * 14 + 1 = 29, y = 3.
  SetCursor((offset / rows) * ColumnWidth() + 1 + extra, offset % rows);
}

void TListViewer::FocusItem(int item) {
  focused_ = item;
  int rows = std::max(size().y, 1);
  if (item < topItem_) {
    topItem_ = numCols_ == 1 ? item : item - item % rows;
  } else if (item >= topItem_ + rows * numCols_) {
    // One column scrolls just far enough to make the item the last row. Several columns scroll by
    // whole columns: with 10 rows, 3 columns and item 47 the top becomes 47 - 7 - 20 = 20, which
    // puts the item in the last column.
    topItem_ = numCols_ == 1 ? item - rows + 1 : item - item % rows - rows * (numCols_ - 1);
  }
  topItem_ = std::max(topItem_, 0);
  if (vScrollBar_ != nullptr) vScrollBar_->SetValue(item);
  PlaceCursor(0);
  DrawView();
}

void TListViewer::FocusItemNum(int item) {
  if (range_ <= 0) return;
  item = std::clamp(item, 0, range_ - 1);
  // An unchanged item stops here, so a bar broadcast that merely repeats the focused item does not
  // start another round of updates.
  if (item != focused_) FocusItem(item);
}

void TListViewer::SetRange(int range) {
  range_ = std::max(range, 0);
  // An empty list leaves focused_ at 0, not -1, so drawing and selecting also have to test the
  // range.
  if (focused_ >= range_) focused_ = std::max(range_ - 1, 0);
  if (topItem_ > focused_) topItem_ = focused_;
  if (vScrollBar_ != nullptr) {
    vScrollBar_->SetParams(focused_, 0, std::max(range_ - 1, 0), vScrollBar_->pgStep(),
                           vScrollBar_->arStep());
  }
  FocusItem(focused_);
}

bool TListViewer::SelectItem(int /*item*/) {
  return message(owner(), evBroadcast, cmListItemSelected, this) != nullptr;
}

void TListViewer::Draw() {
  bool active = GetState(sfFocused);
  std::uint8_t normal = MapColor(active ? 1 : 2);
  std::uint8_t focusedColor = MapColor(3);
  std::uint8_t selectedColor = MapColor(4);
  std::uint8_t divider = MapColor(5);
  int indent = hScrollBar_ != nullptr ? hScrollBar_->value() : 0;
  int colWidth = ColumnWidth();
  int rows = size().y;
  for (int i = 0; i < rows; ++i) {
    TDrawBuffer b(size().x);
    for (int j = 0; j < numCols_; ++j) {
      int item = j * rows + i + topItem_;
      int x = j * colWidth;
      std::uint8_t color = normal;
      // Without the input focus the focused item falls through to IsSelected, whose default shows
      // it in colour 4 instead of 3.
      if (active && item == focused_ && range_ > 0) {
        color = focusedColor;
      } else if (item < range_ && IsSelected(item)) {
        color = selectedColor;
      }
      b.MoveChar(x, U' ', color, colWidth);
      if (item < range_) {
        // The text is asked for with the indent added, because that many characters are cut from
        // its front. Cutting the decoded form keeps multi-byte characters whole.
        std::u32string text = decodeUtf8(GetText(item, colWidth + indent));
        std::u32string shown = static_cast<std::size_t>(indent) < text.size()
                                   ? text.substr(static_cast<std::size_t>(indent))
                                   : std::u32string();
        // Two cells of the column are not for text: the blank on its left and the divider on its
        // right.
        if (static_cast<int>(shown.size()) > colWidth - 2)
          shown.resize(static_cast<std::size_t>(std::max(colWidth - 2, 0)));
        b.MoveStr(x + 1, encodeUtf8(shown), color);
      }
      b.MoveChar(x + colWidth - 1, U'│', divider, 1);
    }
    WriteLine(0, i, size().x, 1, b);
  }
}

void TListViewer::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  int rows = std::max(size().y, 1);
  if (event.what == evMouseDown) {
    // Saved now because MouseEvent reuses event for the moves that follow.
    bool doubleClick = event.mouse.doubleClick;
    int colWidth = ColumnWidth();
    auto itemAt = [&](const TEvent& e, int fallback) {
      TPoint p = MakeLocal(e.mouse.where);
      if (GetExtent().Contains(p)) return p.y + rows * (p.x / colWidth) + topItem_;
      // Outside the view only the automatic repeats scroll; a plain move keeps the item found
      // last.
      if (e.what != evMouseAuto) return fallback;
      // Past the edges the list scrolls on each repeat.
      if (numCols_ == 1) {
        if (p.y < 0) return focused_ - 1;
        if (p.y >= size().y) return focused_ + 1;
        return fallback;
      }
      if (p.x < 0) return focused_ - rows;
      if (p.x >= size().x) return focused_ + rows;
      // Above or below a multi-column list the focus goes to the first or last item of its group
      // of rows: with 10 rows and item 27 focused, to 20 or 29.
      if (p.y < 0) return focused_ - focused_ % rows;
      if (p.y >= size().y) return focused_ - focused_ % rows + rows - 1;
      return fallback;
    };
    int item = itemAt(event, focused_);
    do {
      item = itemAt(event, item);
      // A click on the blank space after the last item changes nothing, while a repeat past the
      // end is let through and clamped.
      if (item < range_ || event.what == evMouseAuto) FocusItemNum(item);
    } while (MouseEvent(event, evMouseMove | evMouseAuto));
    if (doubleClick && item == focused_ && focused_ < range_) SelectItem(focused_);
    ClearEvent(event);
  } else if (event.what == evMouseWheel) {
    FocusItemNum(focused_ + event.mouse.wheel * wheelItems);
    ClearEvent(event);
  } else if (event.what == evKeyDown) {
    if (event.keyDown.charCode == U' ' && focused_ < range_) {
      SelectItem(focused_);
      ClearEvent(event);
      return;
    }
    if (event.keyDown.keyCode == kbEnter) {
      if (focused_ < range_ && SelectItem(focused_)) ClearEvent(event);
      return;
    }
    int next;
    switch (event.keyDown.keyCode) {
      case kbUp:
        next = focused_ - 1;
        break;
      case kbDown:
        next = focused_ + 1;
        break;
      case kbRight:
        // The key is not cleared here, so another view may still use it.
        if (numCols_ == 1) return;
        next = focused_ + rows;
        break;
      case kbLeft:
        if (numCols_ == 1) return;
        next = focused_ - rows;
        break;
      case kbPgDn:
        next = focused_ + rows * numCols_;
        break;
      case kbPgUp:
        next = focused_ - rows * numCols_;
        break;
      case kbHome:
        next = topItem_;
        break;
      case kbEnd:
        next = topItem_ + rows * numCols_ - 1;
        break;
      case kbCtrlPgDn:
        next = range_ - 1;
        break;
      case kbCtrlPgUp:
        next = 0;
        break;
      default:
        return;
    }
    // The candidate may lie outside the list, and the clamp settles it: PgUp from item 2 with 10
    // rows in one column gives -8 and so item 0. The key is consumed even if the focus stays put.
    FocusItemNum(next);
    ClearEvent(event);
  } else if (event.what == evBroadcast) {
    if ((options & ofSelectable) == 0) return;
    if (event.message.command == cmScrollBarClicked &&
        (event.message.infoPtr == hScrollBar_ || event.message.infoPtr == vScrollBar_)) {
      Select();
    } else if (event.message.command == cmScrollBarChanged) {
      if (vScrollBar_ != nullptr && event.message.infoPtr == vScrollBar_) {
        FocusItemNum(vScrollBar_->value());
      } else if (hScrollBar_ != nullptr && event.message.infoPtr == hScrollBar_) {
        // The horizontal shift is not stored here; Draw reads it from the bar, so a redraw is
        // enough.
        DrawView();
      }
    }
  }
}

}  // namespace tui
