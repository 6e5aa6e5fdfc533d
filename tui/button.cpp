/*
 * Draws a push button and turns clicks, keys and broadcasts into its command. HandleEvent
 * recognises the ways to press, and each ends in Press, which broadcasts the command to the owner
 * or queues it as an event. amDefault_ decides who answers cmDefault: a button without bfDefault
 * borrows that role while focused, through SetState and MakeDefault, and the bfDefault button
 * yields and regains it on the grab and release broadcasts. down_ is true only while the mouse is
 * tracked on the face.
 */
#include "tui/button.h"

#include "tui/group.h"
#include "tui/text.h"

namespace tui {

namespace {

// 1 normal, 2 default, 3 focused, 4 disabled, 5 to 7 the hot letter in
// those looks, 8 shadow (indices of the dialog's palette).
const TPalette buttonPalette = makePalette({10, 11, 12, 13, 14, 14, 14, 15});

}  // namespace

TButton::TButton(const TRect& bounds, std::string_view title, std::uint16_t command, std::uint8_t flags)
    : TView(bounds), title_(title), command_(command), flags_(flags), amDefault_((flags & bfDefault) != 0) {
  options = static_cast<std::uint16_t>(options | ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess);
  eventMask = static_cast<std::uint16_t>(eventMask | evBroadcast);
  // Later changes arrive as cmCommandSetChanged, so the starting state must be taken here.
  if (!CommandEnabled(command)) SetState(sfDisabled, true);
}

const TPalette* TButton::GetPalette() const { return &buttonPalette; }

void TButton::SetState(std::uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  if ((aState & sfFocused) != 0) MakeDefault(enable);
}

void TButton::MakeDefault(bool enable) {
  // Focus does not alter the role of a bfDefault button; the grab and release broadcasts do.
  if ((flags_ & bfDefault) != 0) return;
  if (owner() != nullptr) message(owner(), evBroadcast, enable ? cmGrabDefault : cmReleaseDefault, this);
  amDefault_ = enable;
  DrawView();
}

void TButton::Draw() { DrawState(down_); }

void TButton::DrawState(bool down) {
  int w = size().x;
  int h = size().y;
  if (w <= 0 || h <= 0) return;
  std::uint8_t face;
  std::uint8_t hot;
  if (GetState(sfDisabled)) {
    face = MapColor(4);
    hot = MapColor(4);
  } else if (GetState(sfFocused)) {
    face = MapColor(3);
    hot = MapColor(7);
  } else if (amDefault_) {
    face = MapColor(2);
    hot = MapColor(6);
  } else {
    face = MapColor(1);
    hot = MapColor(5);
  }
  std::uint8_t shadow = MapColor(8);
  // Above one row, the last column and row belong to the shadow: 10 by 2 leaves a face of 9 by 1,
  // and a title two columns wide starts at (9 - 2) / 2 = 3.
  int faceWidth = h > 1 ? w - 1 : w;
  int faceHeight = h > 1 ? h - 1 : h;
  int titleRow = (faceHeight - 1) / 2;
  for (int y = 0; y < faceHeight; ++y) {
    TDrawBuffer b(w);
    b.MoveChar(0, U' ', shadow, w);
    // When pressed, the face moves one column right and covers the shadow column.
    int left = down ? 1 : 0;
    b.MoveChar(left, U' ', face, faceWidth);
    if (y == titleRow) {
      int len = cstrLen(title_);
      int x = (flags_ & bfLeftJust) != 0 ? 1 : std::max((faceWidth - len) / 2, 0);
      b.MoveCStr(left + x, title_, face, hot);
    }
    if (!down && h > 1) b.MoveChar(w - 1, y == 0 ? U'▄' : U'█', shadow, 1);
    WriteLine(0, y, w, 1, b);
  }
  if (h > 1) {
    TDrawBuffer b(w);
    b.MoveChar(0, U' ', shadow, w);
    if (!down) b.MoveChar(1, U'▀', shadow, w - 1);
    WriteLine(0, h - 1, w, 1, b);
  }
}

void TButton::Press() {
  if (owner() == nullptr) return;
  // A cancelled dialog adds nothing to the histories of its lines.
  if (command_ != cmCancel) message(owner(), evBroadcast, cmRecordHistory, nullptr);
  if ((flags_ & bfBroadcast) != 0) {
    message(owner(), evBroadcast, command_, this);
  } else {
    PutEvent(makeMessageEvent(evCommand, command_, this));
  }
}

void TButton::HandleEvent(TEvent& event) {
  TRect face = GetExtent();
  if (face.height() > 1) {
    face.b.x -= 1;
    face.b.y -= 1;
  }
  // A click on the shadow is used up here, before TView::HandleEvent can act on it.
  if (event.what == evMouseDown && !face.Contains(MakeLocal(event.mouse.where))) {
    ClearEvent(event);
    return;
  }
  TView::HandleEvent(event);
  switch (event.what) {
    case evMouseDown:
      if (!GetState(sfDisabled)) {
        bool inside = false;
        // The body runs once before the first MouseEvent, so the initial press shows at once;
        // later redraws happen only when the pointer crosses the edge of the face.
        do {
          bool now = face.Contains(MakeLocal(event.mouse.where));
          if (now != inside) {
            inside = now;
            down_ = inside;
            DrawView();
          }
        } while (MouseEvent(event, evMouseMove));
        down_ = false;
        DrawView();
        // Dragging off the face cancels the press, and so does a loop that ends without a release.
        if (inside && event.what == evMouseUp) Press();
      }
      ClearEvent(event);
      break;
    case evKeyDown: {
      char32_t c = hotLetter(title_);
      bool hotKey = c != 0 && event.keyDown.keyCode == altCode(c);
      // The plain letter counts only in the post-process phase, after the focused view could take
      // it as text; the Alt key has no such condition.
      bool letter = c != 0 && owner() != nullptr && owner()->phase() == phPostProcess &&
                    (event.keyDown.shift & (kbAltShift | kbCtrlShift)) == 0 &&
                    upperChar(event.keyDown.charCode) == c;
      bool space = GetState(sfFocused) && event.keyDown.charCode == U' ';
      if (hotKey || letter || space) {
        Press();
        ClearEvent(event);
      }
      break;
    }
    case evBroadcast:
      switch (event.message.command) {
        case cmDefault:
          if (amDefault_ && !GetState(sfDisabled)) {
            Press();
            ClearEvent(event);
          }
          break;
        case cmGrabDefault:
        case cmReleaseDefault:
          if ((flags_ & bfDefault) != 0) {
            amDefault_ = event.message.command == cmReleaseDefault;
            DrawView();
          }
          break;
        case cmCommandSetChanged:
          // Equal values mean the two disagree: disabled is true while the command is enabled, or
          // both are false.
          if (GetState(sfDisabled) == CommandEnabled(command_)) SetState(sfDisabled, !CommandEnabled(command_));
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

}  // namespace tui
