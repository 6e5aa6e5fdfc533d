#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "tui/screen.h"

namespace tui {

/// One line of cells a view composes before writing it.
class TDrawBuffer {
 public:
  explicit TDrawBuffer(int width);

  int width() const { return static_cast<int>(cells_.size()); }
  const Cell* data() const { return cells_.data(); }
  const Cell& operator[](int i) const { return cells_[static_cast<std::size_t>(i)]; }

  /// Writes count copies of c (c == 0 keeps the characters) with attr
  /// (attr == 0 keeps the attributes) from column indent on.
  void MoveChar(int indent, char32_t c, std::uint8_t attr, int count);
  /// Writes the UTF-8 text from column indent on, one character per cell,
  /// a wide character in two (the second holding wideTrail); returns the
  /// columns used. Invalid bytes show as the replacement character.
  int MoveStr(int indent, std::string_view text, std::uint8_t attr);
  /// Writes a text with "~" marks: the marked parts in highlight, the rest
  /// in normal; the tildes themselves are not shown. Returns the columns used.
  int MoveCStr(int indent, std::string_view text, std::uint8_t normal, std::uint8_t highlight);
  void PutChar(int indent, char32_t c);

 private:
  int MoveText(int indent, std::string_view text, std::uint8_t normal, std::uint8_t highlight,
               bool marks);

  std::vector<Cell> cells_;
};

}  // namespace tui
