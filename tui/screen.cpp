/*
 * Keeps the cells row by row in one vector and reads stretches of them back as UTF-8 text or
 * attributes, stopping at the right edge.
 */
#include "tui/screen.h"

#include "tui/text.h"

namespace tui {

Screen::Screen(int width, int height) : width_(0), height_(0) { resize(width, height); }

// Sizes below 1 become 1, so there is at least one cell. The old contents are dropped, not moved
// to the new layout.
void Screen::resize(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  cells_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Cell{});
}

std::string Screen::text(int x, int y, int length) const {
  std::u32string row;
  for (int i = x; i < x + length && i < width_; ++i) {
    if (at(i, y).ch != wideTrail) row.push_back(at(i, y).ch);
  }
  return encodeUtf8(row);
}

std::string Screen::rowText(int y) const { return text(0, y, width_); }

std::string Screen::allText() const {
  std::string out;
  for (int y = 0; y < height_; ++y) out += rowText(y) + "\n";
  return out;
}

std::vector<std::uint8_t> Screen::attributes(int x, int y, int length) const {
  std::vector<std::uint8_t> out;
  for (int i = x; i < x + length && i < width_; ++i) out.push_back(at(i, y).attr);
  return out;
}

}  // namespace tui
