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

/// Word `i` of the first `length` (at most maxLength) bytes at `text`, its
/// bytes past the length zero. The word's eight bytes must be readable
/// whatever the length (a reader's line is followed by padding).
inline std::uint64_t word(const char* text, std::size_t length, std::size_t i) {
  std::uint64_t value = 0;
  std::uint64_t kept = 0;
  std::memcpy(&value, text + 8 * i, sizeof value);
  std::memcpy(&kept, keptBytes + maxLength - length + 8 * i, sizeof kept);
  return value & kept;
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
