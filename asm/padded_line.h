#pragma once

#include <cstddef>
#include <cstdlib>
#include <string>
#include <string_view>

namespace quarnel {

/// A line of source text that is followed in memory by at least `padding`
/// bytes that may be read (their values are of no meaning), so that the
/// scanner may read it a block at a time past its end. Only the reader
/// (SourceText) and PaddedText make one; any part of a padded line that runs
/// to the line's end, or stops before it, is padded as well. Read as a view.
class PaddedLine {
 public:
  static constexpr std::size_t padding = 64;

  /// No line: empty, and not to be read.
  PaddedLine() = default;

  /// The part of `storage` from `start`, `length` bytes, when `storage`
  /// holds the padding after it; the process stops otherwise (a caller's
  /// fault, never the source's).
  static PaddedLine within(std::string_view storage, std::size_t start, std::size_t length) {
    if (start > storage.size() || storage.size() - start < length + padding) std::abort();
    return PaddedLine(storage.substr(start, length));
  }

  std::string_view text() const { return text_; }
  operator std::string_view() const { return text_; }  // NOLINT: reads as text
  const char* data() const { return text_.data(); }
  std::size_t size() const { return text_.size(); }
  bool empty() const { return text_.empty(); }
  char operator[](std::size_t i) const { return text_[i]; }

  /// The line from `start` (at most its length) on, padded as the line is.
  /// Not checked: the scanner calls it for every token it cuts.
  PaddedLine from(std::size_t start) const {
    return PaddedLine(std::string_view(text_.data() + start, text_.size() - start));
  }

 private:
  friend class SourceText;
  explicit PaddedLine(std::string_view text) : text_(text) {}

  std::string_view text_;
};

/// A copy of a text followed by the padding, for a line that does not come
/// from the reader.
class PaddedText {
 public:
  explicit PaddedText(std::string_view text) : storage_(text), length_(text.size()) {
    storage_.append(PaddedLine::padding, '\0');
  }
  /// Valid while this lives and is not changed.
  PaddedLine line() const { return PaddedLine::within(storage_, 0, length_); }

 private:
  std::string storage_;
  std::size_t length_;
};

}  // namespace quarnel
