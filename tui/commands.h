/*
 * Numbers the framework's commands and provides a set type that tells which of them are enabled.
 * The enumerators are plain 16-bit values, so a program can use codes of its own beside them in
 * the same TCommandSet. Values are written out and leave gaps, so a new code must be checked
 * against both the commands and the broadcasts below.
 */
#pragma once

#include <bitset>
#include <cstdint>
#include <initializer_list>

namespace tui {

/// The framework's standard command codes.
enum StandardCommand : std::uint16_t {
  cmValid = 0,
  cmQuit = 1,
  cmError = 2,
  cmMenu = 3,
  cmClose = 4,
  cmZoom = 5,
  cmResize = 6,
  cmNext = 7,
  cmPrev = 8,
  cmHelp = 9,
  cmOK = 10,
  cmCancel = 11,
  cmYes = 12,
  cmNo = 13,
  // TDialog sends this one as a broadcast when Enter is pressed, although it stands among the
  // commands.
  cmDefault = 14,
  cmCut = 20,
  cmCopy = 21,
  cmPaste = 22,
  cmUndo = 23,
  cmClear = 24,
  cmTile = 25,
  cmCascade = 26,
  cmSave = 32,
  cmSaveAs = 33,
  cmFind = 82,
  cmReplace = 83,
  cmSearchAgain = 84,

  // Broadcasts.
  cmReceivedFocus = 50,
  cmReleasedFocus = 51,
  cmCommandSetChanged = 52,
  cmScrollBarChanged = 53,
  cmScrollBarClicked = 54,
  cmSelectWindowNum = 55,
  cmListItemSelected = 56,
  cmRecordHistory = 60,
  cmGrabDefault = 61,
  cmReleaseDefault = 62,
};

/// A set of command codes (every 16-bit code can be enabled or disabled).
class TCommandSet {
 public:
  TCommandSet() = default;
  TCommandSet(std::initializer_list<std::uint16_t> commands) {
    for (std::uint16_t c : commands) bits_.set(c);
  }

  bool Has(std::uint16_t command) const { return bits_.test(command); }
  void Enable(std::uint16_t command) { bits_.set(command); }
  void Disable(std::uint16_t command) { bits_.reset(command); }
  void EnableAll() { bits_.set(); }
  TCommandSet& operator+=(const TCommandSet& s) { bits_ |= s.bits_; return *this; }
  TCommandSet& operator-=(const TCommandSet& s) { bits_ &= ~s.bits_; return *this; }
  friend bool operator==(const TCommandSet& s, const TCommandSet& t) { return s.bits_ == t.bits_; }
  friend bool operator!=(const TCommandSet& s, const TCommandSet& t) { return !(s == t); }

 private:
  // One bit for each 16-bit value, so no code can be out of range; a set takes 8 KB, which counts
  // when passing it by value.
  std::bitset<65536> bits_;
};

}  // namespace tui
