#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tui/geometry.h"

namespace tui {

/// One character cell: a Unicode code point and a colour attribute
/// (foreground in the low four bits, background in the high four). A wide
/// character takes two cells: the second holds wideTrail (tui/text.h).
struct Cell {
  char32_t ch = U' ';
  std::uint8_t attr = 0x07;

  friend bool operator==(const Cell& c, const Cell& d) { return c.ch == d.ch && c.attr == d.attr; }
  friend bool operator!=(const Cell& c, const Cell& d) { return !(c == d); }
};

/// The memory screen views draw into. A terminal shows it; a test reads it.
class Screen {
 public:
  Screen(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  const Cell& at(int x, int y) const { return cells_[index(x, y)]; }
  Cell& at(int x, int y) { return cells_[index(x, y)]; }
  /// Cursor position and whether it is shown.
  TPoint cursor() const { return cursor_; }
  bool cursorVisible() const { return cursorVisible_; }

  /// Changes the size; every cell becomes blank.
  void resize(int width, int height);
  void setCursor(TPoint where, bool visible) { cursor_ = where; cursorVisible_ = visible; }

  /// Row y as UTF-8 text, trailing blanks kept (the texts leave out the
  /// second cells of wide characters).
  std::string rowText(int y) const;
  /// Columns x to x + length - 1 of row y as UTF-8 text.
  std::string text(int x, int y, int length) const;
  /// Every row, each followed by a line feed.
  std::string allText() const;
  /// The attributes of columns x to x + length - 1 of row y.
  std::vector<std::uint8_t> attributes(int x, int y, int length) const;

 private:
  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
  }

  int width_;
  int height_;
  std::vector<Cell> cells_;
  TPoint cursor_;
  bool cursorVisible_ = false;
};

}  // namespace tui
