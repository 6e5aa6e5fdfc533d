#pragma once

#include <cstddef>

#include "tui/gap_vector.h"

namespace tui {

/// The start positions of the lines of a text, kept in increasing order.
/// An insertion or deletion of text moves every later start; instead of
/// moving them at once, the move is remembered as a step (an amount added to
/// every start after a given line) and applied when a later change needs it,
/// only over the lines between the two changes. Editing near the previous
/// change therefore costs nothing proportional to the number of lines.
class LineStarts {
 public:
  LineStarts();

  // Accessors.
  /// Number of lines: at least 1 (line 0 starts at 0).
  std::size_t count() const { return starts_.size(); }

  // Inquiries.
  /// Where line starts (line < count()).
  std::size_t start(std::size_t line) const {
    std::size_t s = starts_[line];
    return line > stepLine_ ? s + stepLength_ : s;
  }
  /// The line that holds position: the last line starting at or before it.
  std::size_t lineOf(std::size_t position) const;

  // Mutators.
  /// Makes room for extra more lines; false when memory runs out.
  bool reserve(std::size_t extra) { return starts_.reserve(extra); }
  /// Inserts a line starting at position before line (1 <= line <= count());
  /// the room must have been reserved.
  void insert(std::size_t line, std::size_t position);
  /// Removes line (line >= 1).
  void remove(std::size_t line);
  /// Adds delta (modulo the size type, so a deletion passes its length
  /// negated) to the start of every line after line.
  void shiftAfter(std::size_t line, std::size_t delta);
  /// Back to one line starting at 0.
  void clear();

 private:
  // Applies the pending step to the lines up to and including upTo.
  void applyStep(std::size_t upTo);
  // Takes the pending step back from the lines after downTo.
  void backStep(std::size_t downTo);
  void addToRange(std::size_t from, std::size_t to, std::size_t delta);

  GapVector<std::size_t> starts_;
  // Every line after stepLine_ starts stepLength_ later than stored.
  std::size_t stepLine_ = 0;
  std::size_t stepLength_ = 0;
};

}  // namespace tui
