/*
 * Shows a cursor position inside a window's bottom frame line. SetValue and SetState take in a
 * change and redraw, and Draw builds the whole row from the current values each time.
 */
#include "tui/indicator.h"

#include <string>

#include "tui/draw_buffer.h"

namespace tui {

TIndicator::TIndicator(const TRect& bounds) : TView(bounds) { growMode = gfGrowLoY | gfGrowHiY; }

void TIndicator::SetValue(TPoint location, bool modified) {
  if (location.x == location_.x && location.y == location_.y && modified == modified_) return;
  location_ = location;
  modified_ = modified;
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
  const std::string line = std::to_string(location_.y + 1);
  const std::string text = " " + line + ":" + std::to_string(location_.x + 1) + " ";
  // The colon stays in its column while the line number grows to the left.
  b.MoveStr(8 - static_cast<int>(line.size() + 1), text, color);
  WriteLine(0, 0, size().x, 1, b);
}

}  // namespace tui
