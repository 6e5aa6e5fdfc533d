#include "tui/line_starts.h"

#include <new>

namespace tui {

LineStarts::LineStarts() { clear(); }

void LineStarts::clear() {
  starts_.clear();
  // A text has one line even when empty; the room for it is tiny, and a
  // failure here leaves no sensible state to go on with.
  if (!starts_.insert(0, std::size_t{0})) throw std::bad_alloc();
  stepLine_ = 0;
  stepLength_ = 0;
}

std::size_t LineStarts::lineOf(std::size_t position) const {
  std::size_t low = 0;
  std::size_t high = count() - 1;
  while (low < high) {
    std::size_t middle = low + (high - low + 1) / 2;
    if (start(middle) <= position) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  return low;
}

void LineStarts::addToRange(std::size_t from, std::size_t to, std::size_t delta) {
  for (std::size_t i = from; i < to; ++i) starts_[i] += delta;
}

void LineStarts::applyStep(std::size_t upTo) {
  if (stepLength_ != 0) addToRange(stepLine_ + 1, upTo + 1, stepLength_);
  stepLine_ = upTo;
  if (stepLine_ + 1 >= count()) {
    stepLine_ = count() - 1;
    stepLength_ = 0;
  }
}

void LineStarts::backStep(std::size_t downTo) {
  if (stepLength_ != 0) addToRange(downTo + 1, stepLine_ + 1, std::size_t{0} - stepLength_);
  stepLine_ = downTo;
}

void LineStarts::insert(std::size_t line, std::size_t position) {
  // The lines before the new one must hold their real starts.
  if (stepLine_ + 1 < line) applyStep(line - 1);
  starts_.insert(line, position);
  ++stepLine_;
}

void LineStarts::remove(std::size_t line) {
  if (line > stepLine_) applyStep(line);
  --stepLine_;
  starts_.erase(line, 1);
  if (stepLine_ + 1 >= count()) {
    stepLine_ = count() - 1;
    stepLength_ = 0;
  }
}

void LineStarts::shiftAfter(std::size_t line, std::size_t delta) {
  if (delta == 0 || line + 1 >= count()) return;
  if (stepLength_ == 0) {
    stepLine_ = line;
    stepLength_ = delta;
  } else if (line >= stepLine_) {
    applyStep(line);
    stepLength_ += delta;
  } else if (line + count() / 10 >= stepLine_) {
    // Close enough below the step: taking it back is cheaper than applying
    // it to the end.
    backStep(line);
    stepLength_ += delta;
  } else {
    applyStep(count() - 1);
    stepLine_ = line;
    stepLength_ = delta;
  }
}

}  // namespace tui
