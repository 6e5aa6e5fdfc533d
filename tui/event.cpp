#include "tui/event.h"

#include <utility>

namespace tui {

TEvent makeKeyEvent(std::uint16_t keyCode, std::uint8_t shift) {
  TEvent e;
  e.what = evKeyDown;
  e.keyDown.keyCode = keyCode;
  // The low byte doubles as the character: 0x1C0D gives 13, while a code with a zero low byte
  // gives none.
  e.keyDown.charCode = (keyCode & 0xFF) != 0 ? keyCode & 0xFF : 0;
  e.keyDown.shift = shift;
  if (altChar(keyCode) != 0) e.keyDown.shift |= kbAltShift;
  return e;
}

TEvent makeCharEvent(char32_t c) {
  TEvent e;
  e.what = evKeyDown;
  e.keyDown.charCode = c;
  switch (c) {
    case 13:
      e.keyDown.keyCode = kbEnter;
      break;
    case 27:
      e.keyDown.keyCode = kbEsc;
      break;
    case 8:
      e.keyDown.keyCode = kbBack;
      break;
    case 9:
      e.keyDown.keyCode = kbTab;
      break;
    default:
      e.keyDown.keyCode = c < 0x100 ? static_cast<std::uint16_t>(c) : 0;
      break;
  }
  return e;
}

TEvent makeMouseEvent(std::uint16_t what, TPoint where, bool doubleClick) {
  TEvent e;
  e.what = what;
  e.mouse.where = where;
  // On a release no button is held any more.
  e.mouse.buttons = what == evMouseUp ? 0 : mbLeftButton;
  e.mouse.doubleClick = doubleClick;
  return e;
}

TEvent makeMouseEvent(std::uint16_t what, TPoint where, std::uint8_t buttons, std::uint8_t shift) {
  TEvent e;
  e.what = what;
  e.mouse.where = where;
  e.mouse.buttons = buttons;
  e.mouse.shift = shift;
  return e;
}

TEvent makePasteEvent(std::string text) {
  TEvent e;
  e.what = evPaste;
  e.pasted = std::move(text);
  return e;
}

TEvent makeMessageEvent(std::uint16_t what, std::uint16_t command, void* infoPtr) {
  TEvent e;
  e.what = what;
  e.message.command = command;
  e.message.infoPtr = infoPtr;
  return e;
}

}  // namespace tui
