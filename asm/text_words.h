#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace quarnel {

/// Short texts (a name, a statement) read, compared and hashed as three
/// 8-byte words instead of byte by byte.
namespace text_words {

inline constexpr std::size_t count = 3;
inline constexpr std::size_t maxLength = 8 * count;

/// 0xFF for the bytes of a text, 0 after them, read from
/// keptBytes + maxLength - length on.
inline constexpr unsigned char keptBytes[2 * maxLength] = {
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};  // then zeros

/// The mask of word `i` of a text of `length` (at most maxLength) bytes:
/// 0xFF for its bytes within the text, 0 for those past it.
inline std::uint64_t keptMask(std::size_t length, std::size_t i) {
  std::uint64_t kept = 0;
  std::memcpy(&kept, keptBytes + maxLength - length + 8 * i, sizeof kept);
  return kept;
}

/// Word `i` of the first `length` (at most maxLength) bytes at `text`, its
/// bytes past the length zero. The word's eight bytes must be readable
/// whatever the length (a reader's line is followed by padding).
inline std::uint64_t word(const char* text, std::size_t length, std::size_t i) {
  std::uint64_t value = 0;
  std::memcpy(&value, text + 8 * i, sizeof value);
  return value & keptMask(length, i);
}

/// Word `i` of the first `length` (at most maxLength) bytes at `text`, its
/// bytes past the length zero, for a text not followed by padding: no byte
/// past the length is read. A word, or its part, is read in at most three
/// loads (two overlapping for four to seven bytes).
inline std::uint64_t wordWithin(const char* text, std::size_t length, std::size_t i) {
  static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
                "a text's first byte is a word's lowest");
  if (length <= 8 * i) return 0;
  const char* const at = text + 8 * i;
  const std::size_t rest = length - 8 * i;  // of the word's bytes, those in the text
  if (rest >= 8) {
    std::uint64_t value = 0;
    std::memcpy(&value, at, sizeof value);
    return value;
  }
  if (rest >= 4) {
    std::uint32_t low = 0;
    std::uint32_t high = 0;
    std::memcpy(&low, at, sizeof low);
    std::memcpy(&high, at + rest - 4, sizeof high);
    return low | std::uint64_t{high} << (8 * (rest - 4));
  }
  const auto byte = [at](std::size_t k) {
    return std::uint64_t{static_cast<unsigned char>(at[k])} << (8 * k);
  };
  return byte(0) | byte(rest / 2) | byte(rest - 1);
}

/// The three words of a text multiplied apart and mixed with `extra` (its
/// length, say), so that the high bits of the hash depend on every byte.
inline std::uint64_t hash(std::uint64_t first, std::uint64_t second, std::uint64_t third,
                          std::uint64_t extra) {
  const std::uint64_t mixed = first * 0x9E3779B97F4A7C15ull ^ second * 0xC2B2AE3D27D4EB4Full ^
                              third * 0x165667B19E3779F9ull ^ extra;
  return mixed * 0xD6E8FEB86659FD93ull;
}

}  // namespace text_words
}  // namespace quarnel
