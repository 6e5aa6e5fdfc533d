#include "tui/text_buffer.h"

#include <algorithm>

namespace tui {

std::string TextBuffer::text(std::size_t position, std::size_t count) const {
  position = std::min(position, length());
  count = std::min(count, length() - position);
  std::string out;
  out.reserve(count);
  std::size_t end = position + count;
  std::size_t gap = gapPosition();
  if (position < gap) out.append(bytes_.before() + position, std::min(end, gap) - position);
  if (end > gap) {
    std::size_t from = std::max(position, gap);
    out.append(bytes_.after() + (from - gap), end - from);
  }
  return out;
}

std::size_t TextBuffer::lineStart(std::size_t line) const {
  return line < lineCount() ? lines_.start(line) : length();
}

std::size_t TextBuffer::lineEnd(std::size_t line) const {
  if (line + 1 >= lineCount()) return length();
  std::size_t next = lines_.start(line + 1);
  if (next >= 2 && at(next - 1) == '\n' && at(next - 2) == '\r') return next - 2;
  return next - 1;
}

std::string_view TextBuffer::lineText(std::size_t line, std::string& scratch) const {
  std::size_t start = lineStart(line);
  std::size_t end = lineEnd(line);
  std::size_t gap = gapPosition();
  if (end <= gap) return before().substr(start, end - start);
  if (start >= gap) return after().substr(start - gap, end - start);
  scratch = text(start, end - start);
  return scratch;
}

std::string_view TextBuffer::lineEnding() const {
  if (lineCount() < 2) return "\n";
  std::size_t next = lines_.start(1);
  if (at(next - 1) == '\r') return "\r";
  if (next >= 2 && at(next - 2) == '\r') return "\r\n";
  return "\n";
}

bool TextBuffer::startsLine(std::size_t position) const {
  if (position == 0 || position > length()) return false;
  char previous = at(position - 1);
  if (previous == '\n') return true;
  return previous == '\r' && (position == length() || at(position) != '\n');
}

void TextBuffer::addLineStarts(std::size_t line, std::size_t from, std::size_t to) {
  to = std::min(to, length());
  for (std::size_t p = std::max<std::size_t>(from, 1); p <= to; ++p) {
    if (startsLine(p)) lines_.insert(line++, p);
  }
}

bool TextBuffer::insert(std::size_t position, std::string_view text) {
  if (text.empty()) return true;
  position = std::min(position, length());
  // Every CR or LF may start a line, and so may the byte after the text.
  std::size_t breaks = static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }));
  if (!lines_.reserve(breaks + 1) || !bytes_.reserve(text.size())) return false;
  // A line starting at position depended on the byte now moved away from
  // it; lines starting after it keep their start, moved by the text.
  std::size_t line = lines_.lineOf(position);
  if (line > 0 && lines_.start(line) == position) {
    lines_.remove(line);
  } else {
    ++line;
  }
  lines_.shiftAfter(line - 1, text.size());
  bytes_.insert(position, text.data(), text.size());
  addLineStarts(line, position, position + text.size());
  return true;
}

void TextBuffer::erase(std::size_t position, std::size_t count) {
  position = std::min(position, length());
  count = std::min(count, length() - position);
  if (count == 0) return;
  // Lines starting inside the removed bytes or right after them depended
  // on removed bytes; lines starting later move back.
  std::size_t line = lines_.lineOf(position);
  if (line == 0 || lines_.start(line) < position) ++line;
  while (line < lines_.count() && lines_.start(line) <= position + count) lines_.remove(line);
  lines_.shiftAfter(line - 1, std::size_t{0} - count);
  bytes_.erase(position, count);
  // At most one start comes back, and at least one was removed if it does,
  // so there is room for it.
  addLineStarts(line, position, position);
}

bool TextBuffer::assign(std::string_view text) {
  TextBuffer fresh;
  if (!fresh.insert(0, text)) return false;
  std::swap(bytes_, fresh.bytes_);
  std::swap(lines_, fresh.lines_);
  return true;
}

}  // namespace tui
