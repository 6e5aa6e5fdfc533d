#pragma once

#include <cstdint>

#include "tui/event.h"

namespace tui {

/// The editor's own commands; keys become these through the key maps.
enum EditorCommand : std::uint16_t {
  cmCharLeft = 500,
  cmCharRight = 501,
  cmWordLeft = 502,
  cmWordRight = 503,
  cmLineStart = 504,
  cmLineEnd = 505,
  cmLineUp = 506,
  cmLineDown = 507,
  cmPageUp = 508,
  cmPageDown = 509,
  cmTextStart = 510,
  cmTextEnd = 511,
  cmNewLine = 512,
  cmBackSpace = 513,
  cmDelChar = 514,
  cmDelWord = 515,
  cmDelStart = 516,
  cmDelEnd = 517,
  cmDelLine = 518,
  cmInsMode = 519,
  cmStartSelect = 520,
  cmHideSelect = 521,
  cmIndentMode = 522,
  cmWindowTop = 523,
  cmWindowBottom = 524,
  cmInsertTab = 525,
  cmUpdateTitle = 526,
  /// The key was the editor's and needs nothing more (a prefix, or a pair
  /// that means nothing).
  cmKeyUsed = 527,
};

/// Turns the keys of the classic editor into commands: the cursor keys, the
/// WordStar control letters and the two-key Ctrl-K and Ctrl-Q sequences.
class EditorKeyMap {
 public:
  /// The command of the key: 0 for a key that is not the editor's (it then
  /// goes on as a typed character or to other views); cmKeyUsed for a
  /// prefix, which changes the map that the next key is looked up in, and
  /// for a pair that means nothing (its second key is used up too).
  std::uint16_t Translate(const TEvent& event);
  /// True while a Ctrl-K or Ctrl-Q waits for its second key.
  bool pending() const { return map_ != Map::First; }
  /// Whether the command is a cursor movement that Shift extends the
  /// selection with.
  static bool IsMovement(std::uint16_t command);

 private:
  enum class Map : std::uint8_t { First, Quick, Block };
  Map map_ = Map::First;
};

}  // namespace tui
