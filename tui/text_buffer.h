#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "tui/gap_vector.h"
#include "tui/line_starts.h"

namespace tui {

/// The bytes of an editor's text in one buffer with a gap at the place of
/// the last change, and the start of every line.
///
/// The bytes are kept exactly as given: whatever line ends the text has (LF,
/// CR LF or a lone CR, mixed or not), a missing final line end, bytes that
/// are not UTF-8. A line ends at LF, at CR LF (one line end) or at a CR not
/// followed by LF; a text ending in a line end has an empty last line.
///
/// Line count, the line of a position and the start of a line come from an
/// index kept up to date by each change (LineStarts), so nothing per
/// keystroke is proportional to the size of the text. The buffer has no
/// size limit of its own; when memory runs out, a change returns false and
/// the text is as before.
class TextBuffer {
 public:
  TextBuffer() = default;

  // Accessors.
  std::size_t length() const { return bytes_.size(); }
  /// The bytes before the gap and after it: the text is before() followed
  /// by after(), so a file is written from the two blocks byte for byte.
  std::string_view before() const { return {bytes_.before(), bytes_.gapStart()}; }
  std::string_view after() const { return {bytes_.after(), bytes_.afterSize()}; }
  /// Where the gap is (the length of before()).
  std::size_t gapPosition() const { return bytes_.gapStart(); }
  std::size_t lineCount() const { return lines_.count(); }

  // Inquiries.
  /// The byte at position (position < length()).
  char at(std::size_t position) const { return bytes_[position]; }
  /// count bytes from position on (clipped to the text).
  std::string text(std::size_t position, std::size_t count) const;
  /// The whole text.
  std::string text() const { return text(0, length()); }
  /// The line that holds position (the last line for length()).
  std::size_t lineOf(std::size_t position) const { return lines_.lineOf(position); }
  /// Where line starts; length() for line >= lineCount().
  std::size_t lineStart(std::size_t line) const;
  /// Where the line's end (its LF, CR LF or CR) starts, or the end of the
  /// text for the last line.
  std::size_t lineEnd(std::size_t line) const;
  /// Where the next line starts: after the line end (length() for the last).
  std::size_t nextLineStart(std::size_t line) const { return lineStart(line + 1); }
  /// The bytes of line without its line end: a view into the buffer when
  /// the line lies on one side of the gap, else a copy in scratch.
  std::string_view lineText(std::size_t line, std::string& scratch) const;
  /// The line end Enter inserts: the one that ends the first line, LF when
  /// the text has none.
  std::string_view lineEnding() const;

  // Mutators.
  /// Makes room for extra more bytes and lines (before loading a file of
  /// known size, or before changes that must not fail half-way); false when
  /// memory runs out.
  bool reserve(std::size_t bytes, std::size_t lines = 0) {
    return bytes_.reserve(bytes) && lines_.reserve(lines);
  }
  /// Inserts text before position (position <= length()); false, and no
  /// change, when memory runs out.
  bool insert(std::size_t position, std::string_view text);
  /// Appends text (a file is loaded by appending its blocks).
  bool append(std::string_view text) { return insert(length(), text); }
  /// Removes count bytes from position on (clipped to the text).
  void erase(std::size_t position, std::size_t count);
  /// Replaces the whole text; false, and no change, when memory runs out.
  bool assign(std::string_view text);
  /// Puts the gap before position (position <= length()).
  void moveGap(std::size_t position) { bytes_.moveGap(position); }

 private:
  // Whether a line starts at position, judged by the bytes around it.
  bool startsLine(std::size_t position) const;
  // Enters the line starts found at positions from..to (inclusive) as lines
  // from line on.
  void addLineStarts(std::size_t line, std::size_t from, std::size_t to);

  GapVector<char> bytes_;
  LineStarts lines_;
};

}  // namespace tui
