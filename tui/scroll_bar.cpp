/*
 * Keeps a value within a range, shows it as a thumb on a track, and changes it by mouse, wheel or
 * keys. The setters all end in SetParams, which clamps, stores, redraws and then notifies the
 * owner through ScrollDraw. GetPos maps the value to a thumb position; the end of a drag applies
 * the reverse mapping. While a drag lasts only the drawn position moves, and the value changes
 * once the loop is over.
 */
#include "tui/scroll_bar.h"

#include <algorithm>

#include "tui/window.h"

namespace tui {

namespace {

const TPalette scrollBarPalette = makePalette({4, 5, 5});

// Arrows before and after, page area, thumb.
struct BarChars {
  char32_t before, after, page, thumb;
};
constexpr BarChars verticalChars{U'▲', U'▼', U'▒', U'■'};
constexpr BarChars horizontalChars{U'◄', U'►', U'▒', U'■'};

// Lines one notch of the wheel moves (our choice, as most terminals do).
constexpr int wheelLines = 3;

}  // namespace

TScrollBar::TScrollBar(const TRect& bounds) : TView(bounds) {
  eventMask = static_cast<std::uint16_t>(eventMask | evMouseWheel);
  // A vertical bar keeps to the right edge and stretches with the height; a horizontal one keeps
  // to the bottom edge and stretches with the width. vertical() can be asked here because TView
  // already has the bounds.
  growMode = vertical() ? static_cast<std::uint8_t>(gfGrowLoX | gfGrowHiX | gfGrowHiY)
                        : static_cast<std::uint8_t>(gfGrowLoY | gfGrowHiX | gfGrowHiY);
}

const TPalette* TScrollBar::GetPalette() const { return &scrollBarPalette; }

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): the order every caller knows
void TScrollBar::SetParams(int value, int min, int max, int pgStep, int arStep) {
  // The maximum is raised before clamping because std::clamp needs min <= max.
  max = std::max(max, min);
  value = std::clamp(value, min, max);
  int old = value_;
  bool redraw = value != value_ || min != minVal_ || max != maxVal_;
  value_ = value;
  minVal_ = min;
  maxVal_ = max;
  pgStep_ = pgStep;
  arStep_ = arStep;
  if (redraw) DrawView();
  // Comes last, so that listeners which read the bar find the new state. Setting an unchanged
  // value sends nothing, which lets a listener set the same value again without starting an
  // endless exchange.
  if (old != value_) ScrollDraw();
}

void TScrollBar::SetValue(int value) { SetParams(value, minVal_, maxVal_, pgStep_, arStep_); }

void TScrollBar::SetRange(int min, int max) { SetParams(value_, min, max, pgStep_, arStep_); }

void TScrollBar::SetStep(int pgStep, int arStep) {
  SetParams(value_, minVal_, maxVal_, pgStep, arStep);
}

void TScrollBar::ScrollDraw() {
  if (owner() != nullptr) message(owner(), evBroadcast, cmScrollBarChanged, this);
}

// Scales the value to the track with rounding to nearest. With length 13 the track is 10: in the
// range 0 to 100, value 50 gives (500 + 50) / 100 = 5, so position 6, and value 100 gives position
// 11, just before the last arrow. An empty range or a bar too short to move the thumb gives 1.
int TScrollBar::GetPos() const {
  int range = maxVal_ - minVal_;
  int track = Length() - 3;
  if (range == 0 || track <= 0) return 1;
  return static_cast<int>((static_cast<long>(value_ - minVal_) * track + range / 2) / range) + 1;
}

ScrollBarPart TScrollBar::PartAt(TPoint local) const {
  if (!GetExtent().Contains(local)) return sbNowhere;
  int along = vertical() ? local.y : local.x;
  int thumb = GetPos();
  int part;
  // The thumb is tested first, since its cell would otherwise count as part of the page area.
  if (along == thumb) {
    return sbIndicator;
  } else if (along < 1) {
    part = sbLeftArrow;
  } else if (along >= Length() - 1) {
    part = sbRightArrow;
  } else {
    part = along < thumb ? sbPageLeft : sbPageRight;
  }
  // The vertical parts are numbered four above their horizontal counterparts: sbPageRight (3)
  // becomes sbPageDown (7).
  if (vertical()) part += sbUpArrow;
  return static_cast<ScrollBarPart>(part);
}

int TScrollBar::ScrollStep(ScrollBarPart part) const {
  switch (part) {
    case sbLeftArrow:
    case sbUpArrow:
      return -arStep_;
    case sbRightArrow:
    case sbDownArrow:
      return arStep_;
    case sbPageLeft:
    case sbPageUp:
      return -pgStep_;
    case sbPageRight:
    case sbPageDown:
      return pgStep_;
    default:
      return 0;
  }
}

// During a drag dragPos_ is at least 1 and takes precedence over the position computed from the
// value.
void TScrollBar::Draw() { DrawPos(dragPos_ > 0 ? dragPos_ : GetPos()); }

void TScrollBar::DrawPos(int pos) {
  const BarChars& c = vertical() ? verticalChars : horizontalChars;
  int length = Length();
  if (length <= 0) return;
  std::uint8_t page = MapColor(1);
  std::uint8_t arrows = MapColor(2);
  std::uint8_t thumb = MapColor(3);
  TDrawBuffer b(length);
  b.MoveChar(0, c.before, arrows, 1);
  b.MoveChar(1, c.page, page, length - 2);
  // A bar with nothing to scroll shows no thumb.
  if (maxVal_ != minVal_ && length > 2) b.MoveChar(pos, c.thumb, thumb, 1);
  if (length > 1) b.MoveChar(length - 1, c.after, arrows, 1);
  if (vertical()) {
    // The bar is composed as one row, then written cell by cell down the column.
    for (int y = 0; y < length; ++y) WriteBuf(0, y, 1, 1, b.data() + y);
  } else {
    WriteLine(0, 0, length, 1, b);
  }
}

void TScrollBar::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  switch (event.what) {
    case evMouseDown: {
      message(owner(), evBroadcast, cmScrollBarClicked, this);
      ScrollBarPart clicked = PartAt(MakeLocal(event.mouse.where));
      if (clicked == sbNowhere) break;
      if (clicked != sbIndicator) {
        do {
          // Steps only while the pointer is on the part first clicked. Paging thus pauses once the
          // thumb arrives under the pointer, because PartAt then reports the indicator.
          if (PartAt(MakeLocal(event.mouse.where)) == clicked)
            SetValue(value_ + ScrollStep(clicked));
        } while (MouseEvent(event, evMouseAuto));
      } else {
        int start = GetPos();
        int pos = start;
        bool tracking = true;
        do {
          TPoint local = MakeLocal(event.mouse.where);
          // Far from the bar the thumb goes back to where it was.
          TRect near = GetExtent();
          near.Grow(vertical() ? 3 : 0, vertical() ? 0 : 3);
          tracking = near.Contains(local);
          int at = tracking
                       ? std::clamp(vertical() ? local.y : local.x, 1, std::max(Length() - 2, 1))
                       : GetPos();
          if (at != pos) {
            pos = at;
            dragPos_ = pos;
            DrawView();
          }
        } while (MouseEvent(event, evMouseMove));
        // Must be reset before the redraw, or Draw would go on using the dragged position.
        dragPos_ = 0;
        DrawView();
        int track = Length() - 3;
        // A thumb let go where it was keeps the value (positions are coarser).
        if (tracking && track > 0 && pos != start) {
          // The inverse of GetPos, also rounded: on a track of 10 with the range 0 to 100,
          // position 6 gives (500 + 5) / 10 = 50. A value of 52 also shows at position 6, so
          // converting an unmoved thumb would lose it.
          SetValue(static_cast<int>((static_cast<long>(pos - 1) * (maxVal_ - minVal_) + track / 2) /
                                    track) +
                   minVal_);
        }
      }
      ClearEvent(event);
      break;
    }
    case evMouseWheel:
      SetValue(value_ + event.mouse.wheel * wheelLines * arStep_);
      ClearEvent(event);
      break;
    case evKeyDown: {
      if (!GetState(sfVisible)) break;
      int next = value_;
      std::uint16_t code = event.keyDown.keyCode;
      if (vertical()) {
        switch (code) {
          case kbUp:
            next -= arStep_;
            break;
          case kbDown:
            next += arStep_;
            break;
          case kbPgUp:
            next -= pgStep_;
            break;
          case kbPgDn:
            next += pgStep_;
            break;
          case kbCtrlPgUp:
            next = minVal_;
            break;
          case kbCtrlPgDn:
            next = maxVal_;
            break;
          default:
            // Other keys return before the broadcast and before ClearEvent, so the event stays
            // available to other views.
            return;
        }
      } else {
        switch (code) {
          case kbLeft:
            next -= arStep_;
            break;
          case kbRight:
            next += arStep_;
            break;
          case kbCtrlLeft:
            next -= pgStep_;
            break;
          case kbCtrlRight:
            next += pgStep_;
            break;
          case kbHome:
            next = minVal_;
            break;
          case kbEnd:
            next = maxVal_;
            break;
          default:
            return;
        }
      }
      // The owner hears of the click before SetValue reports a change; the click is sent even when
      // the value is already at its limit.
      message(owner(), evBroadcast, cmScrollBarClicked, this);
      SetValue(next);
      ClearEvent(event);
      break;
    }
    default:
      break;
  }
}

// The bar lies on the border and leaves the corners free. In an 80 by 25 window the vertical one
// covers column 79, rows 1 to 23, and the horizontal one row 24, columns 2 to 77.
TScrollBar* insertStandardScrollBar(TWindow& window, bool vertical, bool handleKeyboard) {
  TPoint s = window.size();
  TRect r = vertical ? TRect(s.x - 1, 1, s.x, s.y - 1) : TRect(2, s.y - 1, s.x - 2, s.y);
  auto* bar = new TScrollBar(r);
  if (handleKeyboard) bar->options = static_cast<std::uint16_t>(bar->options | ofPostProcess);
  window.Insert(bar);
  return bar;
}

}  // namespace tui
