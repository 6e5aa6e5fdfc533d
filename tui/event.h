#pragma once

#include <cstdint>
#include <string>

#include "tui/geometry.h"
#include "tui/keys.h"

namespace tui {

/// Event kinds (bits of TEvent::what).
enum EventKind : std::uint16_t {
  evNothing = 0x0000,
  evMouseDown = 0x0001,
  evMouseUp = 0x0002,
  evMouseMove = 0x0004,
  evMouseAuto = 0x0008,
  evKeyDown = 0x0010,
  evMouseWheel = 0x0020,
  evPaste = 0x0040,  ///< a text pasted into the terminal, in TEvent::pasted
  evCommand = 0x0100,
  evBroadcast = 0x0200,

  evMouse = 0x002F,
  evKeyboard = 0x0010,
  evMessage = 0xFF00,
};

/// Events routed by position (to the view under the mouse) and to the
/// focused chain (keys and commands).
constexpr std::uint16_t positionalEvents = evMouse;
constexpr std::uint16_t focusedEvents = evKeyboard | evCommand | evPaste;

/// Mouse buttons.
enum MouseButton : std::uint8_t { mbLeftButton = 0x01, mbRightButton = 0x02 };

struct MouseEventData {
  TPoint where;              ///< screen position
  std::uint8_t buttons = 0;  ///< buttons held
  bool doubleClick = false;
  std::uint8_t shift = 0;
  int wheel = 0;  ///< evMouseWheel: -1 up, +1 down
};

struct KeyDownEvent {
  std::uint16_t keyCode = kbNoKey;
  char32_t charCode = 0;  ///< the typed character, 0 for none
  std::uint8_t shift = 0;
};

struct MessageEvent {
  std::uint16_t command = 0;
  void* infoPtr = nullptr;
  long infoLong = 0;
};

/// An input event, a command or a broadcast.
struct TEvent {
  std::uint16_t what = evNothing;
  MouseEventData mouse;
  KeyDownEvent keyDown;
  MessageEvent message;
  /// evPaste: the pasted text, UTF-8, line ends as the terminal sent them
  /// (views that take text insert it as one piece).
  std::string pasted;
};

/// A key press with a code and no character (function and Alt keys).
TEvent makeKeyEvent(std::uint16_t keyCode, std::uint8_t shift = 0);
/// A typed character (Enter, Esc, Backspace and Tab get their key codes).
TEvent makeCharEvent(char32_t c);
/// A mouse event of the given kind at a screen position, left button.
TEvent makeMouseEvent(std::uint16_t what, TPoint where, bool doubleClick = false);
/// A mouse event with the buttons held and the shift state given, as a
/// terminal reports it.
TEvent makeMouseEvent(std::uint16_t what, TPoint where, std::uint8_t buttons, std::uint8_t shift);
/// A text pasted into the terminal (bracketed paste).
TEvent makePasteEvent(std::string text);
/// A command or broadcast message.
TEvent makeMessageEvent(std::uint16_t what, std::uint16_t command, void* infoPtr = nullptr);

}  // namespace tui
