/*
 * Lays the text out afresh on each draw and paints it row by row, so a new size or a replaced text
 * needs no stored layout renewed. breakText keeps positions in bytes but measures in columns,
 * moving by cellChar and nextChar so that a multi-byte character stays whole. Draw passes the
 * view's size as the limits and blanks the rows left over.
 */
#include "tui/static_text.h"

#include "tui/text.h"

namespace tui {

namespace {

const TPalette staticTextPalette = makePalette({6});

}  // namespace

std::vector<TextLine> breakText(std::string_view text, int width, int maxLines) {
  const std::size_t length = text.size();
  std::vector<TextLine> lines;
  bool center = false;
  std::size_t i = 0;
  while (static_cast<int>(lines.size()) < maxLines && i < length && width > 0) {
    if (text[i] == 3) {
      center = true;
      ++i;
    }
    // Take words while the next one still ends inside the width; columns
    // counts the width of text[i, p).
    std::size_t p = i;
    int columns = 0;
    auto step = [&] {
      columns += cellChar(text, p).width;
      p = nextChar(text, p);
    };
    std::size_t lastEnd = i;
    int lastColumns = 0;
    // With width 5 and "one two" the first pass ends at 3 columns and the second at 7, which is
    // too many, so the line goes back to lastEnd and holds "one".
    do {
      lastEnd = p;
      lastColumns = columns;
      while (p < length && text[p] == ' ') step();
      while (p < length && text[p] != ' ' && text[p] != '\r') step();
    } while (p < length && columns < width && text[p] != '\r');
    if (columns > width) {
      if (lastEnd > i) {
        p = lastEnd;
        columns = lastColumns;
      } else {
        // A word alone too long is cut, at least one character per line.
        p = i + prefixForWidth(text.substr(i), width);
        // In a width of 1 a two-column character does not fit and prefixForWidth gives 0; taking
        // it anyway keeps i moving.
        if (p == i) p = nextChar(text, i);
        columns = textWidth(text.substr(i, p - i));
      }
    }
    TextLine line;
    line.text = std::string(text.substr(i, p - i));
    // Width 10 and 4 columns give an indent of 3; a wide character taken by force can exceed the
    // width, hence the floor of 0.
    line.indent = center ? std::max((width - columns) / 2, 0) : 0;
    lines.push_back(line);
    while (p < length && text[p] == ' ') ++p;
    if (p < length && text[p] == '\r') {
      center = false;
      ++p;
      if (p < length && text[p] == '\n') ++p;
    }
    i = p;
  }
  return lines;
}

TStaticText::TStaticText(const TRect& bounds, std::string_view text) : TView(bounds), text_(text) {
  growMode = static_cast<std::uint8_t>(growMode | gfGrowHiX);
}

const TPalette* TStaticText::GetPalette() const { return &staticTextPalette; }

void TStaticText::Draw() {
  std::uint8_t color = MapColor(1);
  std::vector<TextLine> lines = breakText(text_, size().x, size().y);
  for (int y = 0; y < size().y; ++y) {
    TDrawBuffer b(size().x);
    b.MoveChar(0, U' ', color, size().x);
    if (y < static_cast<int>(lines.size())) {
      const TextLine& line = lines[static_cast<std::size_t>(y)];
      b.MoveStr(line.indent, line.text, color);
    }
    WriteLine(0, y, size().x, 1, b);
  }
}

}  // namespace tui
