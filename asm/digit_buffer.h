#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/ascii.h"

namespace quarnel {

/// "0"-"9", "A"-"F" for the values 0 to 15 (the low four bits of the value).
/// Inline: the encoders call it for most statements.
inline char hexDigit(unsigned value) { return hexDigitCharacters[value & 15u]; }

/// Writes the low `count` hexadecimal digits of the value's bit pattern at
/// `out`, least significant first (the two's complement pattern of a
/// negative offset).
inline void writeLowDigitsFirst(char* out, std::uint32_t value, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i, value >>= 4) out[i] = hexDigit(value);
}

/// The digits of one statement, in a fixed buffer with a count: nearly every
/// statement gives two to six digits, and a string's assign and append calls
/// cost more than the rest of such a statement. Read as a string_view, valid
/// until the buffer changes.
class DigitBuffer {
 public:
  /// Empty. Only the count is set: the characters past it are left as they
  /// are, so that a buffer made for each statement costs no clearing of its
  /// capacity (user-provided, so that no value-initialization clears it).
  DigitBuffer() {}  // NOLINT(modernize-use-equals-default)

  /// Capacity: a statement gives at most 255 digits (NUL 255; HEX and ASC
  /// are bounded by the line's 255 characters and ASC's 127). Digits past it
  /// are left out.
  static constexpr std::size_t capacity = 256;
  /// Bytes behind the capacity that a copy of the digits in blocks of eight
  /// may read (NibbleImage::emitDigits does).
  static constexpr std::size_t blockSlack = 8;

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const char* data() const { return text_; }
  std::string_view view() const { return {text_, size_}; }
  operator std::string_view() const { return view(); }  // NOLINT: reads as text

  void clear() { size_ = 0; }
  DigitBuffer& operator=(std::string_view digits) {
    size_ = 0;
    append(digits);
    return *this;
  }
  DigitBuffer& operator+=(std::string_view digits) {
    append(digits);
    return *this;
  }
  DigitBuffer& operator+=(char digit) {
    if (size_ < capacity) text_[size_++] = digit;
    return *this;
  }
  void append(std::string_view digits) {
    // A few digits: a loop, no call. The count is kept in a local: a store
    // of a character could change the member, which would be read anew for
    // every digit.
    const std::size_t size = size_;
    const std::size_t room = capacity - size;
    const std::size_t count = digits.size() < room ? digits.size() : room;
    const char* const from = digits.data();
    for (std::size_t i = 0; i < count; ++i) text_[size + i] = from[i];
    size_ = size + count;
  }
  /// Appends `count` copies of `digit`.
  void append(std::size_t count, char digit) {
    for (std::size_t i = 0; i < count && size_ < capacity; ++i) text_[size_++] = digit;
  }
  /// Appends the low `count` digits of the value's bit pattern in
  /// hexadecimal, least significant first (five of them are formatAddress5).
  void appendLowDigitsFirst(std::uint32_t value, std::size_t count) {
    const std::size_t room = capacity - size_;
    const std::size_t kept = count < room ? count : room;
    writeLowDigitsFirst(text_ + size_, value, kept);
    size_ += kept;
  }
  /// Keeps the first `count` digits (all of them when there are fewer).
  void truncate(std::size_t count) {
    if (count < size_) size_ = count;
  }

 private:
  char text_[capacity + blockSlack];
  std::size_t size_ = 0;
};

}  // namespace quarnel
