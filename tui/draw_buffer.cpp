#include "tui/draw_buffer.h"

#include "tui/text.h"

namespace tui {

TDrawBuffer::TDrawBuffer(int width) : cells_(static_cast<std::size_t>(std::max(width, 0))) {}

void TDrawBuffer::MoveChar(int indent, char32_t c, std::uint8_t attr, int count) {
  for (int i = indent; i < indent + count && i < width(); ++i) {
    if (i < 0) continue;
    Cell& cell = cells_[static_cast<std::size_t>(i)];
    if (c != 0) cell.ch = displayChar(c);
    if (attr != 0) cell.attr = attr;
  }
}

int TDrawBuffer::MoveStr(int indent, std::string_view text, std::uint8_t attr) {
  int x = indent;
  for (char32_t c : decodeUtf8(text)) {
    if (x >= 0 && x < width()) cells_[static_cast<std::size_t>(x)] = Cell{displayChar(c), attr};
    ++x;
  }
  return x - indent;
}

int TDrawBuffer::MoveCStr(int indent, std::string_view text, std::uint8_t normal, std::uint8_t highlight) {
  int x = indent;
  bool marked = false;
  for (char32_t c : decodeUtf8(text)) {
    if (c == U'~') {
      marked = !marked;
      continue;
    }
    if (x >= 0 && x < width()) cells_[static_cast<std::size_t>(x)] = Cell{displayChar(c), marked ? highlight : normal};
    ++x;
  }
  return x - indent;
}

void TDrawBuffer::PutChar(int indent, char32_t c) {
  if (indent >= 0 && indent < width()) cells_[static_cast<std::size_t>(indent)].ch = displayChar(c);
}

void TDrawBuffer::PutAttribute(int indent, std::uint8_t attr) {
  if (indent >= 0 && indent < width()) cells_[static_cast<std::size_t>(indent)].attr = attr;
}

}  // namespace tui
