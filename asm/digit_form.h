#pragma once

#include <cstddef>
#include <string_view>

namespace quarnel {

/// A short form of digits that an encoder completes with a digit it computes
/// (a register, a field, a count), held on the stack. Encoders build one or
/// two such forms for nearly every statement, and a string for each cost more
/// than the rest of the statement. Read as a string_view; valid while it
/// lives, which is the statement that builds it.
class DigitForm {
 public:
  /// Capacity: the longest form of the instruction set has six digits.
  static constexpr std::size_t maxLength = 8;

  /// `head`, then `digit`, then `tail`; whatever would pass maxLength is
  /// left out (no form comes near it).
  DigitForm(std::string_view head, char digit, std::string_view tail = {}) {
    append(head);
    append(std::string_view(&digit, 1));
    append(tail);
  }

  operator std::string_view() const { return {text_, length_}; }  // NOLINT: reads as text

 private:
  void append(std::string_view text) {
    // The length in a local, as in DigitBuffer::append.
    std::size_t length = length_;
    for (const char c : text) {
      if (length == maxLength) break;
      text_[length++] = c;
    }
    length_ = length;
  }

  char text_[maxLength] = {};
  std::size_t length_ = 0;
};

}  // namespace quarnel
