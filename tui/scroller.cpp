/*
 * Keeps the scroll offset of a view in step with up to two optional scroll bars. Changes made here
 * go through ScrollTo, which sets the bars and takes the offset from them; changes made on a bar
 * come back as a broadcast and end in ScrollDraw. Both repaint only when the offset really
 * differs, so a change that arrives by both ways is drawn once.
 */
#include "tui/scroller.h"

#include <algorithm>

#include "tui/scroll_bar.h"

namespace tui {

namespace {

const TPalette scrollerPalette = makePalette({6, 7});

// Rows one notch of the wheel moves without a vertical bar (our choice).
constexpr int wheelRows = 3;

}  // namespace

TScroller::TScroller(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar)
    : TView(bounds), hScrollBar_(hScrollBar), vScrollBar_(vScrollBar) {
  options = static_cast<std::uint16_t>(options | ofSelectable);
  eventMask = static_cast<std::uint16_t>(eventMask | evBroadcast | evMouseWheel);
}

const TPalette* TScroller::GetPalette() const { return &scrollerPalette; }

void TScroller::SetLimit(int x, int y) {
  // Stored first, because ScrollTo clamps against it.
  limit_ = {x, y};
  int maxX = std::max(x - size().x, 0);
  int maxY = std::max(y - size().y, 0);
  if (hScrollBar_ != nullptr) {
    // The page step is one less than the view, so a column stays in sight when paging; rows work
    // alike. With 100 rows in a view of 20 the vertical bar runs from 0 to 80 and pages by 19.
    hScrollBar_->SetParams(hScrollBar_->value(), 0, maxX, std::max(size().x - 1, 1),
                           hScrollBar_->arStep());
  }
  if (vScrollBar_ != nullptr) {
    vScrollBar_->SetParams(vScrollBar_->value(), 0, maxY, std::max(size().y - 1, 1),
                           vScrollBar_->arStep());
  }
  // Without bars the limit itself keeps delta inside.
  ScrollTo(std::min(delta_.x, maxX), std::min(delta_.y, maxY));
}

void TScroller::ScrollTo(int x, int y) {
  x = std::clamp(x, 0, std::max(limit_.x - size().x, 0));
  y = std::clamp(y, 0, std::max(limit_.y - size().y, 0));
  if (hScrollBar_ != nullptr) hScrollBar_->SetValue(x);
  if (vScrollBar_ != nullptr) vScrollBar_->SetValue(y);
  // A bar has the last word, since its own range may clamp the value further.
  TPoint d{hScrollBar_ != nullptr ? hScrollBar_->value() : x,
           vScrollBar_ != nullptr ? vScrollBar_->value() : y};
  if (d != delta_) {
    delta_ = d;
    DrawView();
  }
}

// The base class goes first so that size() is already the new one when the ranges and page steps
// are computed again.
void TScroller::ChangeBounds(const TRect& bounds) {
  TView::ChangeBounds(bounds);
  SetLimit(limit_.x, limit_.y);
}

void TScroller::ScrollDraw() {
  TPoint d{hScrollBar_ != nullptr ? hScrollBar_->value() : delta_.x,
           vScrollBar_ != nullptr ? vScrollBar_->value() : delta_.y};
  if (d != delta_) {
    delta_ = d;
    DrawView();
  }
}

void TScroller::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.what == evBroadcast && event.message.command == cmScrollBarChanged &&
      (event.message.infoPtr == hScrollBar_ || event.message.infoPtr == vScrollBar_) &&
      event.message.infoPtr != nullptr) {
    ScrollDraw();
  } else if (event.what == evMouseWheel) {
    ScrollTo(delta_.x, delta_.y + event.mouse.wheel * wheelRows);
    ClearEvent(event);
  }
}

}  // namespace tui
