#pragma once

// The editor tests' way of writing a text with its cursor and selection:
// "|" stands at the cursor and "^" at the anchor of a selection (the test
// texts hold neither character otherwise).

#include <cstddef>
#include <string>

namespace tui::test {

struct MarkedText {
  std::string text;
  std::size_t anchor = 0;
  std::size_t cursor = 0;
};

/// The text without its marks, and where they stood; without "|" the
/// cursor is at the start, without "^" nothing is selected.
inline MarkedText unmark(std::string marked) {
  std::size_t cursor = marked.find('|');
  if (cursor == std::string::npos)
    cursor = 0;
  else
    marked.erase(cursor, 1);
  std::size_t anchor = marked.find('^');
  if (anchor != std::string::npos) {
    marked.erase(anchor, 1);
    if (anchor < cursor) --cursor;
  } else {
    anchor = cursor;
  }
  return {marked, anchor, cursor};
}

/// The text with "^" at the anchor (when something is selected) and "|" at
/// the cursor.
inline std::string mark(std::string text, std::size_t anchor, std::size_t cursor) {
  if (anchor != cursor) text.insert(anchor, "^");
  text.insert(cursor + (anchor < cursor ? 1 : 0), "|");
  return text;
}

}  // namespace tui::test
