#include "tui/keys.h"

#include <string_view>

#include "base/ascii.h"

namespace tui {

namespace {

// Letters in the order of their scan codes, row by row of the keyboard:
// Q (0x10) to P, A (0x1E) to L, Z (0x2C) to M.
struct ScanRow {
  std::string_view letters;
  std::uint16_t first;
};
constexpr ScanRow scanRows[] = {{"QWERTYUIOP", 0x10}, {"ASDFGHJKL", 0x1E}, {"ZXCVBNM", 0x2C}};

}  // namespace

std::uint16_t altCode(char32_t c) {
  c = quarnel::asciiUpperCase(c);
  if (c >= '1' && c <= '9') return static_cast<std::uint16_t>(kbAlt1 + ((c - '1') << 8));
  if (c == '0') return kbAlt0;
  for (const ScanRow& row : scanRows) {
    std::size_t at = row.letters.find(static_cast<char>(c));
    if (c < 0x80 && at != std::string_view::npos) {
      return static_cast<std::uint16_t>((row.first + at) << 8);
    }
  }
  return 0;
}

char32_t altChar(std::uint16_t keyCode) {
  if ((keyCode & 0xFF) != 0 || keyCode == 0) return 0;
  if (keyCode >= kbAlt1 && keyCode <= kbAlt9) return U'1' + ((keyCode - kbAlt1) >> 8);
  if (keyCode == kbAlt0) return U'0';
  unsigned scan = keyCode >> 8;
  for (const ScanRow& row : scanRows) {
    if (scan >= row.first && scan < row.first + row.letters.size()) {
      return static_cast<char32_t>(row.letters[scan - row.first]);
    }
  }
  return 0;
}

std::uint16_t ctrlCode(char32_t c) {
  c = quarnel::asciiUpperCase(c);
  if (c >= 'A' && c <= 'Z') return static_cast<std::uint16_t>(c - 'A' + 1);
  return 0;
}

}  // namespace tui
