#include "tui/indicator.h"

#include <algorithm>
#include <string>

#include "tui/draw_buffer.h"

namespace tui {

namespace {

// The colon stays in this column while the line number grows to the left.
constexpr int colonColumn = 8;

struct IndicatorText {
  std::string text;
  int start;
};

IndicatorText layoutFor(TPoint location) {
  const std::string line = std::to_string(static_cast<long long>(location.y) + 1);
  const std::string text =
      " " + line + ":" + std::to_string(static_cast<long long>(location.x) + 1) + " ";
  return {text, std::max(colonColumn - static_cast<int>(line.size() + 1), 0)};
}

}  // namespace

TIndicator::TIndicator(const TRect& bounds) : TView(bounds), minWidth_(bounds.b.x - bounds.a.x) {
  growMode = gfGrowLoY | gfGrowHiY;
}

void TIndicator::SetValue(TPoint location, bool modified) {
  if (location.x == location_.x && location.y == location_.y && modified == modified_) return;
  location_ = location;
  modified_ = modified;
  // Whole numbers always: a long line or column widens the indicator over
  // the start of the scroll bar beside it, and it narrows again after.
  const IndicatorText layout = layoutFor(location_);
  const int width = std::max(minWidth_, layout.start + static_cast<int>(layout.text.size()));
  if (width != size().x) GrowTo(width, size().y);
  DrawView();
}

void TIndicator::SetState(std::uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  // The base has updated the flag by now, so Draw picks the new line style.
  if ((aState & sfDragging) != 0) DrawView();
}

const TPalette* TIndicator::GetPalette() const {
  // The window's passive and active frame colours.
  static const TPalette palette({2, 3});
  return &palette;
}

void TIndicator::Draw() {
  const bool dragging = GetState(sfDragging);
  const std::uint8_t color = MapColor(dragging ? 2 : 1);
  TDrawBuffer b(size().x);
  b.MoveChar(0, dragging ? U'─' : U'═', color, size().x);
  if (modified_) b.PutChar(0, U'☼');
  const IndicatorText layout = layoutFor(location_);
  b.MoveStr(layout.start, layout.text, color);
  WriteLine(0, 0, size().x, 1, b);
}

}  // namespace tui
