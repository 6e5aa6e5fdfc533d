#pragma once

#include <cstdint>

namespace tui {

/// Key codes in the PC keyboard tradition: for function, Alt and cursor keys
/// the scan code in the high byte and 0 in the low byte; for a typed
/// character the character itself (Enter, Esc, Backspace and Tab carry their
/// scan code as well).
enum KeyCode : std::uint16_t {
  kbNoKey = 0x0000,
  kbEsc = 0x011B, kbBack = 0x0E08, kbTab = 0x0F09, kbShiftTab = 0x0F00, kbEnter = 0x1C0D,
  kbCtrlIns = 0x0400, kbShiftIns = 0x0500, kbCtrlDel = 0x0600, kbShiftDel = 0x0700,

  kbF1 = 0x3B00, kbF2 = 0x3C00, kbF3 = 0x3D00, kbF4 = 0x3E00, kbF5 = 0x3F00,
  kbF6 = 0x4000, kbF7 = 0x4100, kbF8 = 0x4200, kbF9 = 0x4300, kbF10 = 0x4400,
  kbF11 = 0x8500, kbF12 = 0x8600,
  kbShiftF1 = 0x5400, kbShiftF2 = 0x5500, kbShiftF3 = 0x5600, kbShiftF4 = 0x5700,
  kbShiftF5 = 0x5800, kbShiftF6 = 0x5900, kbShiftF7 = 0x5A00, kbShiftF8 = 0x5B00,
  kbShiftF9 = 0x5C00, kbShiftF10 = 0x5D00, kbShiftF11 = 0x8700, kbShiftF12 = 0x8800,
  kbCtrlF1 = 0x5E00, kbCtrlF2 = 0x5F00, kbCtrlF3 = 0x6000, kbCtrlF4 = 0x6100,
  kbCtrlF5 = 0x6200, kbCtrlF6 = 0x6300, kbCtrlF7 = 0x6400, kbCtrlF8 = 0x6500,
  kbCtrlF9 = 0x6600, kbCtrlF10 = 0x6700, kbCtrlF11 = 0x8900, kbCtrlF12 = 0x8A00,
  kbAltF1 = 0x6800, kbAltF2 = 0x6900, kbAltF3 = 0x6A00, kbAltF4 = 0x6B00,
  kbAltF5 = 0x6C00, kbAltF6 = 0x6D00, kbAltF7 = 0x6E00, kbAltF8 = 0x6F00,
  kbAltF9 = 0x7000, kbAltF10 = 0x7100, kbAltF11 = 0x8B00, kbAltF12 = 0x8C00,

  kbHome = 0x4700, kbUp = 0x4800, kbPgUp = 0x4900, kbLeft = 0x4B00, kbRight = 0x4D00,
  kbEnd = 0x4F00, kbDown = 0x5000, kbPgDn = 0x5100, kbIns = 0x5200, kbDel = 0x5300,
  kbCtrlLeft = 0x7300, kbCtrlRight = 0x7400, kbCtrlEnd = 0x7500, kbCtrlPgDn = 0x7600,
  kbCtrlHome = 0x7700, kbCtrlPgUp = 0x8400,

  kbAlt1 = 0x7800, kbAlt2 = 0x7900, kbAlt3 = 0x7A00, kbAlt4 = 0x7B00, kbAlt5 = 0x7C00,
  kbAlt6 = 0x7D00, kbAlt7 = 0x7E00, kbAlt8 = 0x7F00, kbAlt9 = 0x8000, kbAlt0 = 0x8100,
  kbAltX = 0x2D00,
};

/// Shift state flags carried by key and mouse events.
enum ShiftState : std::uint8_t {
  kbRightShift = 0x01,
  kbLeftShift = 0x02,
  kbShift = 0x03,
  kbCtrlShift = 0x04,
  kbAltShift = 0x08,
};

/// The key code of Alt with the letter or digit (either case); 0 for others.
std::uint16_t altCode(char32_t c);
/// The letter or digit whose Alt code this is; 0 for others.
char32_t altChar(std::uint16_t keyCode);
/// The key code of Ctrl with the letter (either case): 0x0001 to 0x001A.
std::uint16_t ctrlCode(char32_t c);

}  // namespace tui
