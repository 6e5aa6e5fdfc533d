#include "tui/editor_state.h"

#include <algorithm>
#include <new>

#include "tui/text.h"
#include "tui/text_columns.h"

namespace tui {

namespace {

bool isLineEndByte(char c) { return c == '\n' || c == '\r'; }

// Counts CR and LF separately, so "a\r\nb" gives 2 for one line end. The result serves as an upper
// bound when room for lines is reserved.
std::size_t lineEndBytes(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), isLineEndByte));
}

// The code point of the buffer at position, read across the gap.
DecodedChar decodeAt(const TextBuffer& buffer, std::size_t position) {
  // A UTF-8 sequence has at most 4 bytes, so this local copy is enough even when the gap splits
  // the character. Position must not lie past the end of the text, or the subtraction below wraps.
  char bytes[4];
  std::size_t n = std::min<std::size_t>(4, buffer.length() - position);
  for (std::size_t i = 0; i < n; ++i) bytes[i] = buffer.at(position + i);
  return decodeChar(std::string_view(bytes, n), 0);
}

// The start of the code point (or invalid byte) that ends at position.
std::size_t codePointBefore(const TextBuffer& buffer, std::size_t position) {
  // Tries 2, 3 and 4 bytes back and accepts a decode only if it ends exactly at position. With C3
  // A9 ending at 2, back = 2 decodes a character of length 2 and gives 0. An ASCII or invalid byte
  // passes none of these tests and counts as one byte. Position must be above 0.
  for (std::size_t back = 2; back <= 4 && back <= position; ++back) {
    DecodedChar d = decodeAt(buffer, position - back);
    if (d.valid && d.length == back) return position - back;
  }
  return position - 1;
}

// Whether a combining mark starts at position and so belongs to the character before it. The end
// of the text and line ends give false, which stops the loops that gather marks.
bool joinsAt(const TextBuffer& buffer, std::size_t position) {
  if (position >= buffer.length() || isLineEndByte(buffer.at(position))) return false;
  DecodedChar d = decodeAt(buffer, position);
  return d.valid && isCombining(d.code);
}

// The code points of a text in lower case; an invalid byte stands for
// itself, apart from every code point.
std::u32string foldedCodes(std::string_view text) {
  std::u32string out;
  for (std::size_t p = 0; p < text.size();) {
    DecodedChar d = decodeChar(text, p);
    // Unicode ends at 0x10FFFF, so adding the byte to 0x110000 cannot collide with a real
    // character: byte FF becomes 0x1100FF and matches only another invalid FF.
    out.push_back(d.valid ? foldCase(d.code) : 0x110000 + static_cast<std::uint8_t>(text[p]));
    p += d.length;
  }
  return out;
}

// The length of the match of the folded pattern at offset p of line, or 0.
std::size_t foldedMatch(std::string_view line, std::size_t p, std::u32string_view pattern) {
  std::size_t start = p;
  for (char32_t wanted : pattern) {
    if (p >= line.size()) return 0;
    DecodedChar d = decodeChar(line, p);
    char32_t c = d.valid ? foldCase(d.code) : 0x110000 + static_cast<std::uint8_t>(line[p]);
    if (c != wanted) return 0;
    p += d.length;
  }
  return p - start;
}

// The edges of the line count as word breaks. Only the bytes just outside the match are tested.
bool wholeWordAt(std::string_view line, std::size_t p, std::size_t length) {
  return (p == 0 || !isWordByte(line[p - 1])) &&
         (p + length >= line.size() || !isWordByte(line[p + length]));
}

}  // namespace

bool isWordByte(char c) {
  // Plain char may be signed, which would make bytes from 0x80 up negative and fail the last
  // comparison.
  auto b = static_cast<unsigned char>(c);
  return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == '_' ||
         b >= 0x80;
}

FindResult findText(const TextBuffer& buffer, std::string_view what, std::size_t from,
                    FindOptions options) {
  if (what.empty() || from > buffer.length()) return {};
  std::u32string pattern;
  if (!options.caseSensitive) pattern = foldedCodes(what);
  std::string scratch;
  std::size_t first = buffer.lineOf(from);
  for (std::size_t line = first; line < buffer.lineCount(); ++line) {
    std::size_t start = buffer.lineStart(line);
    std::string_view text = buffer.lineText(line, scratch);
    // Only the first line starts part way in. If from lies inside the line end, the clamp starts
    // the search at the end of the line's text, and the loop goes on to the next line.
    std::size_t p = line == first ? std::min(from - start, text.size()) : 0;
    if (options.caseSensitive) {
      // A match refused by the whole word test moves the search on by a single byte, so
      // overlapping candidates are still seen. Looking for "cat" in "concat cat" refuses offset 3
      // and accepts 7.
      for (p = text.find(what, p); p != std::string_view::npos; p = text.find(what, p + 1)) {
        if (!options.wholeWords || wholeWordAt(text, p, what.size()))
          return {true, start + p, what.size()};
      }
    } else {
      const char32_t head = pattern[0];
      for (; p < text.size();
           p += static_cast<unsigned char>(text[p]) < 0x80 ? 1 : decodeChar(text, p).length) {
        // An ASCII byte folds to an ASCII character only: most positions are
        // ruled out without decoding.
        auto b = static_cast<unsigned char>(text[p]);
        if (b < 0x80 && head < 0x80 && foldCase(b) != head) continue;
        std::size_t length = foldedMatch(text, p, pattern);
        if (length > 0 && (!options.wholeWords || wholeWordAt(text, p, length)))
          return {true, start + p, length};
      }
    }
  }
  return {};
}

// ---------------------------------------------------------------------------
// Inquiries.

int EditorState::columnOf(std::size_t position) const {
  std::size_t line = buffer_.lineOf(position);
  std::string scratch;
  // The tui:: is needed: inside the class the plain name finds the member function, not the one
  // for display columns.
  return tui::columnOf(buffer_.lineText(line, scratch), position - buffer_.lineStart(line));
}

std::size_t EditorState::positionAt(std::size_t line, int column) const {
  // A line past the last one gives the end of the text.
  if (line >= buffer_.lineCount()) return buffer_.length();
  std::string scratch;
  return buffer_.lineStart(line) + offsetOfColumn(buffer_.lineText(line, scratch), column);
}

std::string EditorState::selectedText() const {
  return buffer_.text(selectionStart(), selectionEnd() - selectionStart());
}

// Steps over one character as the user sees it: CR LF together, or a code point with the combining
// marks after it. An "e" at 0 followed by CC 81 leads to 3.
std::size_t EditorState::nextPosition(std::size_t position) const {
  std::size_t length = buffer_.length();
  if (position >= length) return length;
  char b = buffer_.at(position);
  if (b == '\r')
    return position + 1 < length && buffer_.at(position + 1) == '\n' ? position + 2 : position + 1;
  if (b == '\n') return position + 1;
  std::size_t p = position + decodeAt(buffer_, position).length;
  while (joinsAt(buffer_, p)) p += decodeAt(buffer_, p).length;
  return p;
}

std::size_t EditorState::previousPosition(std::size_t position) const {
  if (position == 0) return 0;
  char b = buffer_.at(position - 1);
  if (b == '\n')
    return position >= 2 && buffer_.at(position - 2) == '\r' ? position - 2 : position - 1;
  if (b == '\r') return position - 1;
  std::size_t p = codePointBefore(buffer_, position);
  // While the code point at p is a combining mark, its base lies further left. A mark that opens a
  // line has no base there, so the walk stops at the line end and the mark stands alone, just as
  // nextPosition treats it.
  while (p > 0 && !isLineEndByte(buffer_.at(p - 1)) && joinsAt(buffer_, p))
    p = codePointBefore(buffer_, p);
  return p;
}

std::size_t EditorState::boundaryAtOrBefore(std::size_t position) const {
  position = std::min(position, buffer_.length());
  std::size_t line = buffer_.lineOf(position);
  std::size_t end = buffer_.lineEnd(line);
  if (position >= end) return end;  // at the line end or inside a CR LF
  std::size_t p = buffer_.lineStart(line);
  // Boundaries are found by walking from the line start, because marks attach to what precedes
  // them. The cost grows with the length of the line.
  for (std::size_t next = nextPosition(p); next <= position; next = nextPosition(p)) p = next;
  return p;
}

// ---------------------------------------------------------------------------
// Loading and saving.

bool EditorState::load(std::string_view text) {
  // Filled apart from buffer_, so a failed assign leaves the present text and undo log untouched.
  TextBuffer fresh;
  if (!fresh.assign(text)) return false;
  load(std::move(fresh));
  return true;
}

void EditorState::load(TextBuffer&& buffer) {
  buffer_ = std::move(buffer);
  cursor_ = anchor_ = 0;
  wantedColumn_ = -1;
  openRun_ = Run::none;
  undo_.clear();
}

void EditorState::markSaved() {
  // modified() looks only at whether the log is empty, so clearing it also marks the text as
  // unmodified.
  undo_.clear();
  openRun_ = Run::none;
}

void EditorState::beginGroup() {
  // Only the outermost call clears groupStarted_. The step itself is made by the first change, so
  // a group without changes leaves nothing to undo.
  if (groupDepth_++ == 0) groupStarted_ = false;
  openRun_ = Run::none;
}

void EditorState::endGroup() {
  // A call without a matching beginGroup is ignored, which keeps the depth from going negative.
  if (groupDepth_ > 0 && --groupDepth_ == 0) openRun_ = Run::none;
}

// ---------------------------------------------------------------------------
// Movement.

void EditorState::setCursor(std::size_t position, bool select) {
  cursor_ = position;
  if (!select) anchor_ = position;
  wantedColumn_ = -1;
  openRun_ = Run::none;
}

void EditorState::charLeft(bool select) { setCursor(previousPosition(cursor_), select); }

void EditorState::charRight(bool select) { setCursor(nextPosition(cursor_), select); }

// Skips non-word bytes first, then the word. In "foo bar" the cursor goes from 7 to 4, and from 4
// to 0. Line ends are non-word bytes, so the movement crosses lines.
void EditorState::wordLeft(bool select) {
  std::size_t p = cursor_;
  while (p > 0 && !isWordByte(buffer_.at(p - 1))) p = previousPosition(p);
  while (p > 0 && isWordByte(buffer_.at(p - 1))) p = previousPosition(p);
  setCursor(p, select);
}

void EditorState::wordRight(bool select) {
  std::size_t p = cursor_;
  std::size_t length = buffer_.length();
  while (p < length && isWordByte(buffer_.at(p))) p = nextPosition(p);
  while (p < length && !isWordByte(buffer_.at(p))) p = nextPosition(p);
  setCursor(p, select);
}

void EditorState::lineStart(bool select) { setCursor(buffer_.lineStart(cursorLine()), select); }

void EditorState::lineEnd(bool select) { setCursor(buffer_.lineEnd(cursorLine()), select); }

void EditorState::moveVertically(std::size_t line, bool select) {
  int column = wantedColumn_ >= 0 ? wantedColumn_ : cursorColumn();
  setCursor(positionAt(line, column), select);
  wantedColumn_ = column;
}

void EditorState::lineUp(bool select) {
  std::size_t line = cursorLine();
  moveVertically(line > 0 ? line - 1 : 0, select);
}

void EditorState::lineDown(bool select) {
  std::size_t line = cursorLine();
  // Relies on lineCount() being at least 1, since the unsigned subtraction would wrap at 0.
  moveVertically(std::min(line + 1, buffer_.lineCount() - 1), select);
}

void EditorState::pageUp(int lines, bool select) {
  std::size_t line = cursorLine();
  auto n = static_cast<std::size_t>(std::max(lines, 1));
  moveVertically(line > n ? line - n : 0, select);
}

void EditorState::pageDown(int lines, bool select) {
  std::size_t line = cursorLine();
  auto n = static_cast<std::size_t>(std::max(lines, 1));
  moveVertically(std::min(line + n, buffer_.lineCount() - 1), select);
}

void EditorState::textStart(bool select) { setCursor(0, select); }

void EditorState::textEnd(bool select) { setCursor(buffer_.length(), select); }

void EditorState::moveToLine(std::size_t line, bool select) {
  moveVertically(std::min(line, buffer_.lineCount() - 1), select);
}

void EditorState::moveTo(std::size_t position, bool select) {
  setCursor(boundaryAtOrBefore(position), select);
}

void EditorState::select(std::size_t anchor, std::size_t cursor) {
  // The first call sets both ends to the anchor, and the second moves only the cursor.
  setCursor(boundaryAtOrBefore(anchor), false);
  setCursor(boundaryAtOrBefore(cursor), true);
}

void EditorState::selectWord(std::size_t position) {
  std::size_t p = boundaryAtOrBefore(position);
  std::size_t length = buffer_.length();
  bool inWord =
      (p < length && isWordByte(buffer_.at(p))) || (p > 0 && isWordByte(buffer_.at(p - 1)));
  if (!inWord) {
    setCursor(p, false);
    return;
  }
  // Word bytes include every byte of a non-ASCII character, so the ends of
  // the word are character boundaries.
  std::size_t start = p;
  std::size_t end = p;
  while (start > 0 && isWordByte(buffer_.at(start - 1))) --start;
  while (end < length && isWordByte(buffer_.at(end))) ++end;
  setCursor(start, false);
  setCursor(end, true);
}

// ---------------------------------------------------------------------------
// Editing.

bool EditorState::replace(std::size_t position, std::size_t count, std::string_view text, Run run) {
  try {
    return replaceGuarded(position, count, text, run);
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool EditorState::replaceGuarded(std::size_t position, std::size_t count, std::string_view text,
                                 Run run) {
  if (count == 0 && text.empty()) return true;
  // Everything that can run out of memory happens before the text changes.
  std::string removed = buffer_.text(position, count);
  Edit* merged = nullptr;
  if (groupDepth_ == 0 && run != Run::none && run == openRun_ && !undo_.empty()) {
    Edit& last = undo_.back().edits.back();
    bool follows =
        (run == Run::typing && position == last.position + last.inserted.size()) ||
        (run == Run::deleteForward && position == last.position && last.inserted.empty()) ||
        (run == Run::deleteBackward && position + count == last.position && last.inserted.empty());
    if (follows) merged = &last;
  }
  bool intoGroup = merged == nullptr && groupDepth_ > 0 && groupStarted_;
  if (merged != nullptr) {
    merged->removed.reserve(merged->removed.size() + removed.size());
    merged->inserted.reserve(merged->inserted.size() + text.size());
  } else if (intoGroup) {
    std::vector<Edit>& edits = undo_.back().edits;
    if (edits.size() == edits.capacity()) edits.reserve(edits.size() * 2 + 1);
  } else if (undo_.size() == undo_.capacity()) {
    undo_.reserve(undo_.size() * 2 + 1);
  }
  Edit edit;
  Step step;
  if (merged == nullptr) {
    edit = Edit{position, removed, std::string(text)};
    if (!intoGroup) {
      step.edits.reserve(1);
      step.cursorBefore = cursor_;
      step.anchorBefore = anchor_;
    }
  }
  if (!buffer_.reserve(text.size(), lineEndBytes(text) + 1)) return false;

  buffer_.erase(position, count);
  buffer_.insert(position, text);  // cannot fail: the room is reserved

  if (merged != nullptr) {
    if (run == Run::deleteBackward) {
      merged->removed.insert(0, removed);
      merged->position = position;
    } else {
      merged->removed += removed;
      merged->inserted += text;
    }
  } else if (intoGroup) {
    undo_.back().edits.push_back(std::move(edit));
  } else {
    step.edits.push_back(std::move(edit));
    undo_.push_back(std::move(step));
  }
  if (groupDepth_ > 0) groupStarted_ = true;
  // A combining mark just after the change now joins the character before
  // it (typed before a lone mark, or a line end deleted before one): the
  // cursor goes past the mark, never inside a character.
  std::size_t end = position + text.size();
  if (end > 0 && !isLineEndByte(buffer_.at(end - 1)))
    while (joinsAt(buffer_, end)) end += decodeAt(buffer_, end).length;
  cursor_ = anchor_ = end;
  wantedColumn_ = -1;
  openRun_ = groupDepth_ > 0 ? Run::none : run;
  return true;
}

bool EditorState::deleteRange(std::size_t from, std::size_t to, Run run) {
  // Del at the end of the text and Backspace at its start arrive here with an empty range and
  // count as success.
  if (from >= to) return true;
  return replace(from, to - from, std::string_view(), run);
}

bool EditorState::insertText(std::string_view text) {
  if (text.empty()) return true;
  std::size_t from = selectionStart();
  std::size_t to = selectionEnd();
  if (!hasSelection() && overwrite_) {
    std::size_t end = buffer_.lineEnd(cursorLine());
    // Counts characters, not bytes, on both sides. When the line runs out first, the rest of the
    // text is simply inserted, and the line end survives.
    for (std::size_t p = 0; p < text.size() && to < end; p = nextChar(text, p))
      to = nextPosition(to);
  }
  return replace(from, to - from, text, Run::typing);
}

bool EditorState::newLine() {
  std::size_t from = selectionStart();
  std::size_t start = buffer_.lineStart(buffer_.lineOf(from));
  std::size_t indent = start;
  while (indent < from && (buffer_.at(indent) == ' ' || buffer_.at(indent) == '\t')) ++indent;
  // The new line's text is built outside replace, so its allocations need a catch of their own.
  try {
    std::string text(buffer_.lineEnding());
    if (autoIndent_) text += buffer_.text(start, indent - start);
    return replace(from, selectionEnd() - from, text, Run::typing);
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool EditorState::deleteChar() {
  if (hasSelection()) return deleteSelection();
  return deleteRange(cursor_, nextPosition(cursor_), Run::deleteForward);
}

bool EditorState::backspace() {
  if (hasSelection()) return deleteSelection();
  return deleteRange(previousPosition(cursor_), cursor_, Run::deleteBackward);
}

bool EditorState::deleteLine() {
  std::size_t line = cursorLine();
  return deleteRange(buffer_.lineStart(line), buffer_.nextLineStart(line), Run::none);
}

bool EditorState::deleteWord() {
  std::size_t from = cursor_;
  std::size_t keepAnchor = anchor_;
  wordRight(false);
  std::size_t to = cursor_;
  // wordRight served only to find the end. Both fields are restored directly, because setCursor
  // would drop the anchor and the undo step would record the wrong selection.
  cursor_ = from;
  anchor_ = keepAnchor;
  return deleteRange(from, to, Run::none);
}

bool EditorState::deleteToLineEnd() {
  return deleteRange(cursor_, buffer_.lineEnd(cursorLine()), Run::none);
}

bool EditorState::deleteSelection() {
  return deleteRange(selectionStart(), selectionEnd(), Run::none);
}

bool EditorState::cut(std::string& text) {
  try {
    // Copied before anything is deleted, so a failed copy leaves the selection in the text.
    text = selectedText();
  } catch (const std::bad_alloc&) {
    return false;
  }
  return deleteSelection();
}

bool EditorState::paste(std::string_view text) {
  return replace(selectionStart(), selectionEnd() - selectionStart(), text, Run::none);
}

bool EditorState::undo() {
  if (undo_.empty()) return false;
  Step& step = undo_.back();
  std::size_t bytes = 0;
  std::size_t lines = 0;
  for (const Edit& edit : step.edits) {
    bytes += edit.removed.size();
    lines += lineEndBytes(edit.removed) + 1;
  }
  // With the room reserved, taking the edits back cannot fail half-way.
  if (!buffer_.reserve(bytes, lines)) return false;
  // Each position refers to the text as earlier edits left it, so the last is undone first.
  // Replacing "a" by "bb" in "a a" logs positions 0 and 3. Undoing 0 first would shift the second
  // "bb" to 2.
  for (auto edit = step.edits.rbegin(); edit != step.edits.rend(); ++edit) {
    buffer_.erase(edit->position, edit->inserted.size());
    buffer_.insert(edit->position, edit->removed);
  }
  // step refers into undo_, so it must be read before pop_back destroys it.
  cursor_ = step.cursorBefore;
  anchor_ = step.anchorBefore;
  undo_.pop_back();
  wantedColumn_ = -1;
  openRun_ = Run::none;
  return true;
}

// ---------------------------------------------------------------------------
// Search.

bool EditorState::find(std::string_view what, FindOptions options) {
  FindResult found = findText(buffer_, what, cursor_, options);
  if (!found.found) return false;
  setCursor(found.position, false);
  setCursor(found.position + found.length, true);
  return true;
}

bool EditorState::replaceSelection(std::string_view text) {
  return replace(selectionStart(), selectionEnd() - selectionStart(), text, Run::none);
}

EditorState::ReplaceResult EditorState::replaceAll(std::string_view what, std::string_view with,
                                                   FindOptions options) {
  ReplaceResult result;
  beginGroup();
  std::size_t from = cursor_;
  for (;;) {
    FindResult found = findText(buffer_, what, from, options);
    if (!found.found) break;
    if (!replace(found.position, found.length, with, Run::none)) {
      result.complete = false;
      break;
    }
    ++result.count;
    // Going on after the inserted text keeps a replacement that contains the pattern, such as "a"
    // by "aa", from being matched again without end.
    from = found.position + with.size();
  }
  // Reached after a failure too. The replacements made so far stay in the text and are undone as
  // one step.
  endGroup();
  return result;
}

}  // namespace tui
