/*
 * Lays out, draws and operates a group of items, while derived classes decide through Mark and
 * Press what value_ means. Column and Row turn an item number into a position and FindSel goes the
 * other way, so drawing, cursor and mouse share one layout, filled column by column. HandleEvent
 * changes sel_ and calls Press; keyboard moves go through MoveSel, which also tells MovedTo.
 * enableMask_ guards pressing, and clearing it for all items makes the cluster unselectable.
 */
#include "tui/cluster.h"

#include <algorithm>

#include "tui/group.h"
#include "tui/text.h"

namespace tui {

namespace {

const TPalette clusterPalette = makePalette({16, 17, 18, 18, 31});

}  // namespace

TCluster::TCluster(const TRect& bounds, std::vector<std::string> strings)
    : TView(bounds), strings_(std::move(strings)) {
  options = static_cast<std::uint16_t>(options | ofSelectable | ofFirstClick | ofPreProcess |
                                       ofPostProcess);
  SetState(sfCursorVis, true);
  PlaceCursor();
}

const TPalette* TCluster::GetPalette() const { return &clusterPalette; }

void TCluster::SetValue(std::uint32_t value) {
  value_ = value;
  DrawView();
}

void TCluster::SetButtonState(std::uint32_t mask, bool enable) {
  enableMask_ = enable ? (enableMask_ | mask) : (enableMask_ & ~mask);
  // A cluster with no item left to use cannot take the focus.
  bool any = false;
  for (int i = 0; i < Count() && i < 32; ++i) any = any || ButtonState(i);
  if (any) {
    options = static_cast<std::uint16_t>(options | ofSelectable);
  } else {
    options = static_cast<std::uint16_t>(options & ~ofSelectable);
  }
  DrawView();
}

bool TCluster::ButtonState(int item) const {
  // Items from 32 up have no bit in the mask and count as enabled; negative numbers count as
  // disabled.
  if (item < 0 || item >= 32) return item >= 32;
  return (enableMask_ & (1u << static_cast<unsigned>(item))) != 0;
}

void TCluster::MovedTo(int /*item*/) {}

std::size_t TCluster::DataSize() { return 1; }

void TCluster::GetData(DataRecord& record, std::size_t at) {
  if (at >= record.size()) return;
  DataField& field = record[at];
  // Only an empty field or one already holding this type is written, so a value of another type
  // survives.
  if (std::holds_alternative<std::monostate>(field) || std::holds_alternative<std::uint32_t>(field))
    field = value_;
}

void TCluster::SetData(const DataRecord& record, std::size_t at) {
  if (at >= record.size()) return;
  if (const auto* v = std::get_if<std::uint32_t>(&record[at])) SetValue(*v);
}

int TCluster::Column(int item) const {
  int rows = std::max(size().y, 1);
  if (item < rows) return 0;
  int width = 0;
  // Starting at -6 cancels the gap added for the first column. With 2 rows and texts 3, 5 and 4
  // wide, item 2 gets column 0 + 5 + 6 = 11: five for the icon, one between columns.
  int col = -6;
  for (int i = 0; i <= item; ++i) {
    if (i % rows == 0) {
      col += width + 6;
      width = 0;
    }
    if (i < Count()) width = std::max(width, cstrLen(strings_[static_cast<std::size_t>(i)]));
  }
  return col;
}

int TCluster::Row(int item) const { return item % std::max(size().y, 1); }

int TCluster::FindSel(TPoint local) const {
  if (!GetExtent().Contains(local)) return -1;
  int rows = std::max(size().y, 1);
  // Steps to the last column starting at or left of the point. With 2 rows, 3 items and the second
  // column at 11, the point (12, 1) gives 2 + 1 = 3, which is no item, so -1.
  int i = 0;
  while (i + rows < Count() && local.x >= Column(i + rows)) i += rows;
  int s = i + local.y;
  return s < Count() ? s : -1;
}

// The offset of 2 puts the cursor on the marker inside the icon.
void TCluster::PlaceCursor() { SetCursor(Column(sel_) + 2, Row(sel_)); }

void TCluster::DrawBox(std::string_view icon, char32_t marker) {
  std::uint8_t normal = MapColor(1);
  std::uint8_t normalHot = MapColor(3);
  std::uint8_t selected = MapColor(2);
  std::uint8_t selectedHot = MapColor(4);
  std::uint8_t disabled = MapColor(5);
  int rows = size().y;
  for (int i = 0; i < rows; ++i) {
    TDrawBuffer b(size().x);
    b.MoveChar(0, U' ', normal, size().x);
    for (int item = i; item < Count(); item += rows) {
      int col = Column(item);
      if (col >= size().x) continue;
      bool current = item == sel_ && GetState(sfFocused);
      std::uint8_t color = !ButtonState(item) ? disabled : current ? selected : normal;
      std::uint8_t hot = !ButtonState(item) ? disabled : current ? selectedHot : normalHot;
      // The fill runs to the right edge, so columns must be drawn from left to right, each
      // overwriting the rest of the one before.
      b.MoveChar(col, U' ', color, size().x - col);
      b.MoveStr(col, icon, color);
      if (Mark(item)) b.PutChar(col + 2, marker);
      b.MoveCStr(col + 5, strings_[static_cast<std::size_t>(item)], color, hot);
    }
    WriteLine(0, i, size().x, 1, b);
  }
}

void TCluster::MoveSel(int item) {
  sel_ = item;
  MovedTo(sel_);
  PlaceCursor();
  DrawView();
}

void TCluster::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if ((options & ofSelectable) == 0) return;
  if (event.what == evMouseDown) {
    int item = FindSel(MakeLocal(event.mouse.where));
    if (item >= 0 && ButtonState(item)) {
      // Set directly, so MovedTo is not called for a click; the value changes only on release.
      sel_ = item;
      PlaceCursor();
      DrawView();
    }
    while (MouseEvent(event, evMouseMove)) {
    }
    int released = FindSel(MakeLocal(event.mouse.where));
    // Event now holds where tracking ended; letting go away from the current item presses nothing.
    if (released >= 0 && released == sel_ && ButtonState(sel_)) {
      Press(sel_);
      DrawView();
    }
    ClearEvent(event);
    return;
  }
  if (event.what != evKeyDown || Count() == 0) return;
  bool focused = GetState(sfFocused);
  int rows = std::max(size().y, 1);
  auto step = [&](int from, int by) {
    // The next enabled item in that direction, round the end.
    int s = from;
    for (int n = 0; n < Count(); ++n) {
      // Adding Count() keeps a step back from going negative: from 0 by -1 with 4 items gives (-1
      // + 4) % 4 = 3. The last try is the starting item itself.
      s = ((s + by) % Count() + Count()) % Count();
      if (ButtonState(s)) return s;
    }
    return from;
  };
  switch (event.keyDown.keyCode) {
    case kbDown:
      if (!focused) return;
      MoveSel(step(sel_, 1));
      ClearEvent(event);
      return;
    case kbUp:
      if (!focused) return;
      MoveSel(step(sel_, -1));
      ClearEvent(event);
      return;
    case kbRight:
      if (!focused) return;
      // With 3 rows and 5 items, Right goes from 1 to 4, from 4 to 2, and from 2 to 0.
      if (sel_ + rows < Count()) {
        MoveSel(sel_ + rows);
      } else {
        // The first column's item of the next row.
        int row = Row(sel_) + 1;
        MoveSel(row < rows && row < Count() ? row : 0);
      }
      ClearEvent(event);
      return;
    case kbLeft:
      if (!focused) return;
      if (sel_ - rows >= 0) {
        MoveSel(sel_ - rows);
      } else {
        // The last column's item of the row above.
        int row = (Row(sel_) + rows - 1) % rows;
        // With 3 rows and 5 items, Left from 1 goes to row 0 and on to item 3. If there are fewer
        // items than rows, the row may hold none, and step looks backwards instead.
        int last = row;
        while (last + rows < Count()) last += rows;
        MoveSel(last < Count() ? last : step(sel_, -1));
      }
      ClearEvent(event);
      return;
    default:
      break;
  }
  for (int i = 0; i < Count(); ++i) {
    char32_t c = hotLetter(strings_[static_cast<std::size_t>(i)]);
    if (c == 0) continue;
    bool altKey = event.keyDown.keyCode == altCode(c);
    // Without the focus, a plain letter is taken only once the focused view has passed it on.
    bool letter = (focused || (owner() != nullptr && owner()->phase() == phPostProcess)) &&
                  (event.keyDown.shift & (kbAltShift | kbCtrlShift)) == 0 &&
                  upperChar(event.keyDown.charCode) == c;
    if (altKey || letter) {
      if (ButtonState(i)) {
        Select();
        // Select may not succeed, so the item is moved to and pressed only if the cluster really
        // became selected.
        if (GetState(sfSelected)) {
          MoveSel(i);
          Press(sel_);
          DrawView();
        }
      }
      // The letter of a disabled item is used up too, so it does not reach another view.
      ClearEvent(event);
      return;
    }
  }
  if (focused && event.keyDown.charCode == U' ' && ButtonState(sel_)) {
    Press(sel_);
    DrawView();
    ClearEvent(event);
  }
}

}  // namespace tui
