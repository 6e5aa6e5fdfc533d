#include "tui/static_text.h"

#include "tui/text.h"

namespace tui {

namespace {

const TPalette staticTextPalette = makePalette({6});

}  // namespace

std::vector<TextLine> breakText(std::string_view text, int width, int maxLines) {
  std::u32string s = decodeUtf8(text);
  auto length = static_cast<int>(s.size());
  auto at = [&](int i) { return s[static_cast<std::size_t>(i)]; };
  std::vector<TextLine> lines;
  bool center = false;
  int i = 0;
  while (static_cast<int>(lines.size()) < maxLines && i < length && width > 0) {
    if (at(i) == 3) {
      center = true;
      ++i;
    }
    // Take words while the next one still ends inside the width.
    int p = i;
    int lastEnd = i;
    do {
      lastEnd = p;
      while (p < length && at(p) == U' ') ++p;
      while (p < length && at(p) != U' ' && at(p) != U'\r') ++p;
    } while (p < length && p < i + width && at(p) != U'\r');
    if (p > i + width) p = lastEnd > i ? lastEnd : i + width;
    TextLine line;
    line.text = encodeUtf8(s.substr(static_cast<std::size_t>(i), static_cast<std::size_t>(p - i)));
    line.indent = center ? std::max((width - (p - i)) / 2, 0) : 0;
    lines.push_back(line);
    while (p < length && at(p) == U' ') ++p;
    if (p < length && at(p) == U'\r') {
      center = false;
      ++p;
      if (p < length && at(p) == U'\n') ++p;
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
