#include "tui/draw_buffer.h"

#include "tui/text.h"

namespace tui {

TDrawBuffer::TDrawBuffer(int width) : cells_(static_cast<std::size_t>(std::max(width, 0))) {}

void TDrawBuffer::MoveChar(int indent, char32_t c, std::uint8_t attr, int count) {
  for (int i = indent; i < indent + count && i < width(); ++i) {
    // A negative indent uses up part of count: indent -2 with count 5 fills columns 0 to 2.
    if (i < 0) continue;
    Cell& cell = cells_[static_cast<std::size_t>(i)];
    if (c != 0) cell.ch = displayChar(c);
    if (attr != 0) cell.attr = attr;
  }
}

int TDrawBuffer::MoveStr(int indent, std::string_view text, std::uint8_t attr) {
  return MoveText(indent, text, attr, attr, false);
}

int TDrawBuffer::MoveCStr(int indent, std::string_view text, std::uint8_t normal, std::uint8_t highlight) {
  return MoveText(indent, text, normal, highlight, true);
}

int TDrawBuffer::MoveText(int indent, std::string_view text, std::uint8_t normal,
                          std::uint8_t highlight, bool marks) {
  int x = indent;
  bool marked = false;
  for (std::size_t p = 0; p < text.size(); p = nextChar(text, p)) {
    // Each tilde switches the colour and takes no column: "~F~ile" highlights the F and uses 4
    // columns.
    if (marks && text[p] == '~') {
      marked = !marked;
      continue;
    }
    CellChar c = cellChar(text, p);
    std::uint8_t attr = marked ? highlight : normal;
    // Half a wide character does not show: a blank stands for it.
    bool cut = c.width == 2 && (x == -1 || x + 1 == width());
    for (int k = 0; k < c.width; ++k) {
      int column = x + k;
      char32_t shown = cut ? U' ' : k == 0 ? c.shown : wideTrail;
      if (column >= 0 && column < width())
        cells_[static_cast<std::size_t>(column)] = Cell{shown, attr};
    }
    x += c.width;
  }
  // Counts columns that were clipped too, so the result is the text's width and not the number of
  // cells written.
  return x - indent;
}

void TDrawBuffer::PutChar(int indent, char32_t c) {
  if (indent >= 0 && indent < width()) cells_[static_cast<std::size_t>(indent)].ch = displayChar(c);
}

}  // namespace tui
