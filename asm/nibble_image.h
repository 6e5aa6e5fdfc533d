#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "asm/digit_buffer.h"

namespace quarnel {

/// 0 to 15 for "0"-"9" and "A"-"F" (upper case only); 0 for anything else.
constexpr unsigned hexValue(char digit) {
  if (digit >= '0' && digit <= '9') return static_cast<unsigned>(digit - '0');
  if (digit >= 'A' && digit <= 'F') return static_cast<unsigned>(digit - 'A' + 10);
  return 0;
}

/// hexValue of every character, looked up: a whole image or disassembly
/// goes through it digit by digit.
inline constexpr std::array<std::uint8_t, 256> hexValues = [] {
  std::array<std::uint8_t, 256> table{};
  for (unsigned c = 0; c < 256; ++c) {
    table[c] = static_cast<std::uint8_t>(hexValue(static_cast<char>(c)));
  }
  return table;
}();

/// Exactly five digits: the low 20 bits of the value in two's complement,
/// least significant digit first.
std::string formatAddress5(std::int32_t value);

/// The output of a run as one hexadecimal digit character per nibble, in
/// address order. While a reference is pending its positions hold "?".
class NibbleImage {
 public:
  /// Nibble addresses 0 to 50 000.
  static constexpr std::size_t capacity = 50001;

  NibbleImage();

  /// Address of the next digit, equal to the number of digits emitted.
  std::uint16_t locationCounter() const { return static_cast<std::uint16_t>(size_); }
  /// True when `count` more digits fit into the image.
  bool hasRoomFor(std::size_t count) const { return size_ + count <= capacity; }
  std::string_view digits() const { return {digits_.get(), size_}; }

  /// Appends the digits at the location counter. The caller checks the room
  /// first; digits that would pass the capacity are not stored.
  void emitDigits(std::string_view digits);
  /// The same for `count` digits at `from`, copied in blocks of eight: the
  /// bytes up to the next multiple of eight past them are readable (a
  /// statement's digit buffer and the statement memo leave room for that, as
  /// the image does behind its capacity). The two digits of most statements
  /// go in one load and one store.
  void emitDigitBlocks(const char* from, std::size_t count) {
    const std::size_t room = capacity - size_;
    if (count > room) count = room;
    char* const out = digits_.get() + size_;
    for (std::size_t i = 0; i < count; i += blockLength) {
      std::memcpy(out + i, from + i, blockLength);
    }
    size_ += count;
  }
  /// emitDigitBlocks for a statement's digits.
  void emitDigits(const DigitBuffer& digits) { emitDigitBlocks(digits.data(), digits.size()); }
  /// Overwrites `count` positions from `address` with the first `count`
  /// characters of `digits` (at most six). Positions outside the digits
  /// emitted so far are left alone.
  void patchDigits(std::uint32_t address, std::size_t count, std::string_view digits);
  /// The same with the low `count` hexadecimal digits of the value, least
  /// significant first (the two's complement pattern of a negative one), at
  /// most the five of formatAddress5: no text is built for them.
  void patchLowDigitsFirst(std::uint32_t address, std::size_t count, std::uint32_t value) {
    char digits[5];
    const std::size_t n = count < sizeof digits ? count : sizeof digits;
    writeLowDigitsFirst(digits, value, n);
    patchDigits(address, n, std::string_view(digits, n));
  }

  /// The object file's bytes: two digits per byte, the even address in the
  /// low half; an odd digit count ends with a byte whose high half is 0.
  std::vector<std::uint8_t> packedBytes() const;

 private:
  // A fixed buffer of the capacity and a count rather than a string: most
  // statements append two digits, which the string's append call cost many
  // times over. Not zeroed, so that only the pages written are ever touched.
  // Room behind the capacity for the last block of emitDigits.
  static constexpr std::size_t blockLength = DigitBuffer::blockSlack;
  std::unique_ptr<char[]> digits_;
  std::size_t size_ = 0;
};

/// Writes the packed image to the file in one go. False when the write fails.
bool writeObject(const NibbleImage& image, std::FILE* file);

}  // namespace quarnel
