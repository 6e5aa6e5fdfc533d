/*
 * Draws a caption and turns a click or hot key on it into focus for the linked view. The label
 * keeps no copy of the link's focus state: Draw asks the link, and HandleEvent redraws when a
 * focus broadcast names it.
 */
#include "tui/label.h"

#include "tui/group.h"
#include "tui/text.h"

namespace tui {

namespace {

const TPalette labelPalette = makePalette({7, 8, 9, 9});

}  // namespace

TLabel::TLabel(const TRect& bounds, std::string_view text, TView* link)
    : TStaticText(bounds, text), link_(link) {
  // Keys arrive both before and after the focused view sees them. The Alt code is accepted in
  // either phase, the plain letter only in the later one.
  options = static_cast<std::uint16_t>(options | ofPreProcess | ofPostProcess);
  eventMask = static_cast<std::uint16_t>(eventMask | evBroadcast);
}

const TPalette* TLabel::GetPalette() const { return &labelPalette; }

void TLabel::Draw() {
  // The focus of the link is read when drawing, so the label is right
  // whatever way the link got or lost the focus.
  bool light = link_ != nullptr && link_->GetState(sfFocused);
  std::uint8_t color = MapColor(light ? 2 : 1);
  std::uint8_t hot = MapColor(light ? 4 : 3);
  TDrawBuffer b(size().x);
  b.MoveChar(0, U' ', color, size().x);
  b.MoveCStr(1, text(), color, hot);
  WriteLine(0, 0, size().x, 1, b);
  for (int y = 1; y < size().y; ++y) WriteChar(0, y, U' ', 1, size().x);
}

void TLabel::FocusLink(TEvent& event) {
  if (link_ != nullptr && (link_->options & ofSelectable) != 0 && !link_->GetState(sfDisabled))
    link_->Select();
  // The event is consumed even when the link is null, disabled or not selectable.
  ClearEvent(event);
}

void TLabel::HandleEvent(TEvent& event) {
  TStaticText::HandleEvent(event);
  switch (event.what) {
    case evMouseDown:
      FocusLink(event);
      break;
    case evKeyDown: {
      char32_t c = hotLetter(text());
      // Without this exit altCode(0), which is 0, would match an event whose key code is kbNoKey.
      if (c == 0) break;
      bool altKey = event.keyDown.keyCode == altCode(c);
      bool letter = owner() != nullptr && owner()->phase() == phPostProcess &&
                    (event.keyDown.shift & (kbAltShift | kbCtrlShift)) == 0 &&
                    upperChar(event.keyDown.charCode) == c;
      if (altKey || letter) FocusLink(event);
      break;
    }
    case evBroadcast:
      if ((event.message.command == cmReceivedFocus || event.message.command == cmReleasedFocus) &&
          link_ != nullptr && event.message.infoPtr == link_) {
        DrawView();
      }
      break;
    default:
      break;
  }
}

}  // namespace tui
