/*
 * Draws a window's border and turns mouse presses on it into commands or drags. The owner is
 * looked up as a TWindow on every call; its flags decide which icons appear and which presses
 * count. Drawing and hit testing use the same columns without sharing constants, so an icon that
 * moves in Draw must move in HandleEvent too.
 */
#include "tui/frame.h"

#include "tui/text.h"
#include "tui/window.h"

namespace tui {

namespace {

// Frame colours: 1 passive frame, 2 passive title, 3 active frame,
// 4 active title, 5 icons (indices of the window's palette).
const TPalette framePalette = makePalette({1, 1, 2, 2, 3});

struct FrameChars {
  char32_t topLeft, horizontal, topRight, vertical, bottomLeft, bottomRight;
};
constexpr FrameChars singleLine{U'┌', U'─', U'┐', U'│', U'└', U'┘'};
constexpr FrameChars doubleLine{U'╔', U'═', U'╗', U'║', U'╚', U'╝'};

}  // namespace

// The right and lower edges follow the owner's size, which keeps the border around a resized
// window.
TFrame::TFrame(const TRect& bounds) : TView(bounds) {
  growMode = gfGrowHiX | gfGrowHiY;
  eventMask = static_cast<std::uint16_t>(eventMask | evBroadcast);
}

const TPalette* TFrame::GetPalette() const { return &framePalette; }

// Without a window as owner this still draws a plain border in the passive colours.
void TFrame::Draw() {
  auto* window = dynamic_cast<TWindow*>(owner());
  int w = size().x;
  int h = size().y;
  if (w <= 0 || h <= 0) return;
  bool dragging = window != nullptr && window->GetState(sfDragging);
  bool active = window != nullptr && window->GetState(sfFocused);
  std::uint8_t frameAttr = MapColor(active ? 3 : 1);
  std::uint8_t titleAttr = MapColor(active ? 4 : 2);
  std::uint8_t iconAttr = MapColor(5);
  // A window being dragged keeps its active colours but gets single lines and, further down, no
  // icons.
  const FrameChars& c = active && !dragging ? doubleLine : singleLine;
  std::uint8_t flags = window != nullptr ? window->flags : 0;

  TDrawBuffer top(w);
  top.MoveChar(0, c.horizontal, frameAttr, w);
  top.PutChar(0, c.topLeft);
  top.PutChar(w - 1, c.topRight);
  if (window != nullptr) {
    // The title is centred between the icons.
    std::string title = window->GetTitle(w - 10);
    if (!title.empty()) {
      int len = textWidth(title) + 2;
      // The added 2 are the blanks around the title. For w = 40 and a title 12 wide, len is 14 and
      // x is 13; the lower limit of 1 spares the corner.
      int x = std::max((w - len) / 2, 1);
      top.MoveStr(x, " " + title + " ", titleAttr);
    }
    short number = window->number();
    if (number > 0 && number < 10) {
      // With a zoom flag the number moves left of the icon: for w = 40 it stands in column 33 and
      // the icon in 35 to 37. The flag alone decides, so the number stays put when the window
      // turns passive and loses its icons.
      int x = (flags & wfZoom) != 0 ? w - 7 : w - 3;
      top.MoveChar(x, static_cast<char32_t>(U'0' + number), frameAttr, 1);
    }
    if (active && !dragging) {
      if ((flags & wfClose) != 0 && w >= 5) {
        top.MoveStr(2, "[", frameAttr);
        top.MoveStr(3, "■", iconAttr);
        top.MoveStr(4, "]", frameAttr);
      }
      // From width 10 on, the zoom icon starts at column 5 or later, clear of the close icon in
      // columns 2 to 4.
      if ((flags & wfZoom) != 0 && w >= 10) {
        top.MoveStr(w - 5, "[", frameAttr);
        top.MoveStr(w - 4, window->isZoomed() ? "↕" : "↑", iconAttr);
        top.MoveStr(w - 3, "]", frameAttr);
      }
    }
  }
  WriteLine(0, 0, w, 1, top);

  // The interior is blank in the frame's colour until the window's views
  // draw over it.
  TDrawBuffer middle(w);
  middle.MoveChar(0, U' ', frameAttr, w);
  middle.PutChar(0, c.vertical);
  middle.PutChar(w - 1, c.vertical);
  if (h > 2) WriteLine(0, 1, w, h - 2, middle);

  // In a frame one row high the top line is all there is; a bottom line would overwrite it.
  if (h > 1) {
    TDrawBuffer bottom(w);
    bottom.MoveChar(0, c.horizontal, frameAttr, w);
    bottom.PutChar(0, c.bottomLeft);
    bottom.PutChar(w - 1, c.bottomRight);
    if (active && !dragging && (flags & wfGrow) != 0 && w >= 2) {
      bottom.MoveChar(w - 2, U'─', iconAttr, 1);
      bottom.MoveChar(w - 1, U'┘', iconAttr, 1);
    }
    WriteLine(0, h - 1, w, 1, bottom);
  }
}

// The icon covers columns left to left + 2 of the top row. MouseEvent replaces the event with the
// next one, so after the loop it describes the release, and that position is tested again.
bool TFrame::TrackIcon(TEvent& event, int left) {
  bool inside = true;
  do {
    TPoint p = MakeLocal(event.mouse.where);
    inside = p.y == 0 && p.x >= left && p.x < left + 3;
  } while (MouseEvent(event, evMouseMove));
  TPoint p = MakeLocal(event.mouse.where);
  return event.what == evMouseUp && p.y == 0 && p.x >= left && p.x < left + 3 && inside;
}

void TFrame::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  auto* window = dynamic_cast<TWindow*>(owner());
  if (window == nullptr || event.what != evMouseDown) return;
  TPoint p = MakeLocal(event.mouse.where);
  int w = size().x;
  if (p.y == 0) {
    if ((window->flags & wfClose) != 0 && p.x >= 2 && p.x < 5) {
      // The command is queued rather than carried out here, so the window is not closed while its
      // frame is still handling the press.
      if (TrackIcon(event, 2)) PutEvent(makeMessageEvent(evCommand, cmClose, window));
      ClearEvent(event);
    } else if ((window->flags & wfZoom) != 0 && p.x >= w - 5 && p.x < w - 2) {
      if (TrackIcon(event, w - 5)) PutEvent(makeMessageEvent(evCommand, cmZoom, window));
      ClearEvent(event);
    } else if (event.mouse.doubleClick && (window->flags & wfZoom) != 0) {
      // Reached only off the icons, as their tests come first. Without wfZoom a double click falls
      // through to moving the window.
      PutEvent(makeMessageEvent(evCommand, cmZoom, window));
      ClearEvent(event);
    } else if ((window->flags & wfMove) != 0) {
      TPoint min, max;
      window->SizeLimits(min, max);
      // A window's bounds are in its owner's coordinates, so the owner's extent limits the drag. A
      // window without an owner is limited to its own bounds.
      TRect limits = window->owner() != nullptr ? window->owner()->GetExtent() : window->GetBounds();
      window->DragView(event, dmDragMove, limits, min, max);
      ClearEvent(event);
    }
  } else if (p.y == size().y - 1 && p.x >= w - 2 && (window->flags & wfGrow) != 0) {
    // The resize corner is two columns wide, w - 2 and w - 1, matching the two characters Draw
    // colours there.
    TPoint min, max;
    window->SizeLimits(min, max);
    TRect limits = window->owner() != nullptr ? window->owner()->GetExtent() : window->GetBounds();
    window->DragView(event, dmDragGrow, limits, min, max);
    ClearEvent(event);
  }
}

}  // namespace tui
