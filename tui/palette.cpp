#include "tui/palette.h"

namespace tui {

TPalette makePalette(std::initializer_list<std::uint8_t> entries) { return TPalette(entries); }

const TPalette& applicationPalette() {
  // clang-format off
  static const TPalette palette = makePalette({
      // 1 desktop; 2-7 menu normal, disabled, shortcut, selected, selected disabled, selected shortcut
      0x71, 0x70, 0x78, 0x74, 0x20, 0x28, 0x24,
      // 8-15 blue window
      0x17, 0x1F, 0x1A, 0x31, 0x31, 0x1E, 0x71, 0x1F,
      // 16-23 cyan window
      0x37, 0x3F, 0x3A, 0x13, 0x13, 0x3E, 0x21, 0x3F,
      // 24-31 grey window
      0x70, 0x7F, 0x7A, 0x13, 0x13, 0x70, 0x7F, 0x7F,
      // 32-63 dialog
      0x70, 0x7F, 0x7A, 0x13, 0x13, 0x70, 0x70, 0x7F,
      0x7E, 0x20, 0x2B, 0x2F, 0x78, 0x2E, 0x70, 0x30,
      0x3F, 0x3E, 0x1F, 0x2F, 0x1A, 0x20, 0x72, 0x31,
      0x31, 0x30, 0x2F, 0x3E, 0x31, 0x13, 0x38, 0x00,
      // 64-74, 75-85, 86-96: the editor's further colours in the blue, cyan
      // and grey windows: comment, remark, label, mnemonic, unknown mnemonic,
      // number, hexadecimal digits, quoted text, include, constant, then the
      // marked line. Neighbouring classes differ in their foreground also
      // with eight colours, where bright turns bold.
      0x17, 0x17, 0x1B, 0x1F, 0x1C, 0x1A, 0x1A, 0x1D, 0x13, 0x1B, 0x4F,
      0x30, 0x30, 0x31, 0x3F, 0x3C, 0x32, 0x32, 0x35, 0x31, 0x31, 0x4F,
      0x78, 0x78, 0x75, 0x71, 0x74, 0x72, 0x72, 0x76, 0x70, 0x75, 0x4F,
  });
  // clang-format on
  return palette;
}

const TPalette& blueWindowPalette() {
  static const TPalette palette =
      makePalette({8, 9, 10, 11, 12, 13, 14, 15, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74});
  return palette;
}

const TPalette& cyanWindowPalette() {
  static const TPalette palette =
      makePalette({16, 17, 18, 19, 20, 21, 22, 23, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85});
  return palette;
}

const TPalette& grayWindowPalette() {
  static const TPalette palette =
      makePalette({24, 25, 26, 27, 28, 29, 30, 31, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 96});
  return palette;
}

const TPalette& dialogPalette() {
  static const TPalette palette = makePalette({32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42,
                                               43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53,
                                               54, 55, 56, 57, 58, 59, 60, 61, 62, 63});
  return palette;
}

}  // namespace tui
