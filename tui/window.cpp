/*
 * Runs a framed window by reacting to selection, commands and keys on top of what the group does.
 * Becoming selected enables the commands that the flags permit, and HandleEvent checks the same
 * flags again before it drags, closes or zooms. SizeLimits supplies the range for dragging and the
 * size that counts as zoomed, so overriding it changes both.
 */
#include "tui/window.h"

#include <algorithm>

#include "tui/frame.h"
#include "tui/text.h"

namespace tui {

TWindow::TWindow(const TRect& bounds, std::string_view title, short number)
    : TGroup(bounds), zoomRect(bounds), title_(title), number_(number) {
  options = static_cast<std::uint16_t>(options | ofSelectable | ofTopSelect);
  growMode = gfGrowAll | gfGrowRel;
  SetState(sfShadow, true);
  frame_ = new TFrame(GetExtent());
  Insert(frame_);
}

std::string TWindow::GetTitle(int maxSize) const {
  if (maxSize <= 0) return std::string();
  return title_.substr(0, prefixForWidth(title_, maxSize));
}

bool TWindow::isZoomed() const {
  TPoint min, max;
  // The cast is needed because SizeLimits is not const; being virtual, it also brings in a derived
  // class's limits.
  const_cast<TWindow*>(this)->SizeLimits(min, max);
  return size() == max;
}

void TWindow::SetTitle(std::string_view title) {
  title_ = std::string(title);
  DrawView();
}

void TWindow::SetState(std::uint16_t aState, bool enable) {
  TGroup::SetState(aState, enable);
  if ((aState & sfSelected) != 0) {
    // The selected window is the active one, and so are its views.
    SetState(sfActive, enable);
    // The focused window decides which window commands can be used.
    TCommandSet commands{cmNext, cmPrev};
    // The flags are read at the moment of selection or deselection, so changing them on a selected
    // window leaves the enabled commands as they were until then.
    if ((this->flags & (wfGrow | wfMove)) != 0) commands.Enable(cmResize);
    if ((this->flags & wfClose) != 0) commands.Enable(cmClose);
    if ((this->flags & wfZoom) != 0) commands.Enable(cmZoom);
    if (enable) {
      EnableCommands(commands);
    } else {
      DisableCommands(commands);
    }
  }
}

void TWindow::CalcBounds(TRect& bounds, TPoint delta) {
  TGroup::CalcBounds(bounds, delta);
  if (owner() == nullptr) return;
  // Moved back into an owner that became too small for it, as far as it
  // goes, so that its frame stays in sight.
  TPoint limit = owner()->size();
  // The shift is the overshoot, capped by the distance to the owner's origin. With an owner 80
  // wide, 70..90 moves by 10 to 60..80, but 5..105 moves only by 5, to 0..100.
  int dx = std::min(std::max(bounds.b.x - limit.x, 0), std::max(bounds.a.x, 0));
  int dy = std::min(std::max(bounds.b.y - limit.y, 0), std::max(bounds.a.y, 0));
  bounds.Move(-dx, -dy);
}

void TWindow::SizeLimits(TPoint& min, TPoint& max) {
  TView::SizeLimits(min, max);
  min = minWinSize;
}

const TPalette* TWindow::GetPalette() const {
  switch (palette) {
    case wpCyanWindow:
      return &cyanWindowPalette();
    case wpGrayWindow:
      return &grayWindowPalette();
    case wpBlueWindow:
      break;
  }
  return &blueWindowPalette();
}

void TWindow::Draw() {
  Screen* screen = PaintScreen();
  if (screen == nullptr) return;
  TRect clip = PaintClip();
  TRect inside = GetGlobalBounds();
  inside.Grow(-1, -1);
  inside.Intersect(clip);
  for (TView* p : subviews()) {
    // Views given a place on the frame (scroll bars) may draw over it.
    TPoint ownerSize = p->givenOwnerSize();
    // The test uses the bounds and owner size given at placement, not the current ones, so
    // shrinking the window does not change which views are clipped to the inside.
    bool withinFrame = frame_ != nullptr && p != frame_ &&
                       TRect(1, 1, ownerSize.x - 1, ownerSize.y - 1).Contains(p->givenBounds().a);
    p->Paint(*screen, withinFrame ? inside : clip);
  }
}

void TWindow::Close() {
  // The object is gone after destroy, so callers must not touch the window once this returns.
  if (Valid(cmClose)) destroy(this);
}

void TWindow::Zoom() {
  TPoint min, max;
  SizeLimits(min, max);
  if (size() != max) {
    // Saved before Locate changes the bounds, since the next call returns to them.
    zoomRect = GetBounds();
    Locate(TRect(TPoint{0, 0}, max));
  } else {
    Locate(zoomRect);
  }
}

void TWindow::HandleEvent(TEvent& event) {
  TGroup::HandleEvent(event);
  if (event.what == evCommand) {
    // A command without a target is meant for whichever window receives it.
    bool forMe = event.message.infoPtr == nullptr || event.message.infoPtr == this;
    switch (event.message.command) {
      case cmResize:
        if ((flags & (wfMove | wfGrow)) != 0 && forMe) {
          TPoint min, max;
          SizeLimits(min, max);
          TRect limits = owner() != nullptr ? owner()->GetExtent() : GetBounds();
          std::uint8_t mode = static_cast<std::uint8_t>(((flags & wfMove) != 0 ? dmDragMove : 0) |
                                                        ((flags & wfGrow) != 0 ? dmDragGrow : 0));
          ClearEvent(event);
          TEvent keyboard;
          DragView(keyboard, mode, limits, min, max);
        }
        break;
      case cmClose:
        if ((flags & wfClose) != 0 && forMe) {
          ClearEvent(event);
          // A modal window is not destroyed here; it gets cmCancel as a new event instead.
          if (GetState(sfModal)) {
            PutEvent(makeMessageEvent(evCommand, cmCancel));
          } else {
            Close();
          }
        }
        break;
      case cmZoom:
        if ((flags & wfZoom) != 0 && forMe) {
          ClearEvent(event);
          Zoom();
        }
        break;
      default:
        break;
    }
  } else if (event.what == evKeyDown) {
    if (event.keyDown.keyCode == kbTab) {
      SelectNext(true);
      ClearEvent(event);
    } else if (event.keyDown.keyCode == kbShiftTab) {
      SelectNext(false);
      ClearEvent(event);
    }
  } else if (event.what == evBroadcast && event.message.command == cmSelectWindowNum) {
    // Without the wnNoNumber test, a broadcast carrying 0 would select an unnumbered window.
    if (event.message.infoLong == number_ && number_ != wnNoNumber && GetState(sfVisible) &&
        (options & ofSelectable) != 0) {
      Select();
      ClearEvent(event);
    }
  }
}

}  // namespace tui
