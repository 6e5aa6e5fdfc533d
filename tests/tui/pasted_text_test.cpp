#include "tui/pasted_text.h"

#include <gtest/gtest.h>

namespace tui {
namespace {

TEST(PastedText, ForAnEditorTheLineEndsAreTheTextsOwn) {
  EXPECT_EQ(textForEditor("a\rb\nc\r\nd", "\r\n"), "a\r\nb\r\nc\r\nd");
  EXPECT_EQ(textForEditor("a\r\n\r\nb", "\n"), "a\n\nb");
  EXPECT_EQ(textForEditor("\tx\x1b\x08y\x7f\xc3\xa9", "\n"), "\txy\xc3\xa9");
}

TEST(PastedText, ForOneLineTheFirstLineWithoutControls) {
  EXPECT_EQ(textForOneLine("ab\tc\rdef"), "abc");
  EXPECT_EQ(textForOneLine("\nrest"), "");
  EXPECT_EQ(textForOneLine("d\xc3\xa9j\xc3\xa0"), "d\xc3\xa9j\xc3\xa0");
}

}  // namespace
}  // namespace tui
