#include "asm/text_helpers.h"

#include <gtest/gtest.h>

#include "tests/asm/test_support.h"

namespace quarnel {
namespace {

TEST(TextHelpers, ReplaceExtensionSplitsAtEverySeparator) {
  struct Case {
    const char* path;
    const char* expected;
  };
  // An extension starts at the last dot after the last separator. In "/home/u/src.v1/prog" the
  // only dot lies in a directory name, so COD is appended, while "prog.tar.gz" loses just "gz".
  const Case cases[] = {
      {"C:\\SRC\\PROG.ASM", "C:\\SRC\\PROG.COD"},
      {"C:\\SRC\\PROG", "C:\\SRC\\PROG.COD"},
      {"/home/u/src.v1/prog", "/home/u/src.v1/prog.COD"},
      {"/home/u/src.v1/prog.asm", "/home/u/src.v1/prog.COD"},
      {"A:PROG.S", "A:PROG.COD"},
      {"prog.tar.gz", "prog.tar.COD"},
      {"QUARTEMP.$$$", "QUARTEMP.COD"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(replaceExtension(c.path, "COD"), c.expected) << c.path;
  }
}

TEST(TextHelpers, NameAndExtensionDropsTheDirectoryAndCutsTheExtension) {
  EXPECT_EQ(nameAndExtension("C:\\SRC\\PROG.ASM"), "PROG.ASM");
  EXPECT_EQ(nameAndExtension("/tmp/dir.d/prog"), "prog");
  // An extension keeps three characters, so "asmx" becomes "asm".
  EXPECT_EQ(nameAndExtension("/tmp/prog.asmx"), "prog.asm");
  EXPECT_EQ(nameAndExtension("A:X"), "X");
  EXPECT_EQ(nameAndExtension("dir/"), "");
}

TEST(TextHelpers, LongPathsAreTakenWhole) {
  // Past DOS's 79 characters, a cut would name a file in another directory.
  const std::string directory = "/home/u/" + std::string(100, 'd') + "/";
  const std::string name = std::string(78, 'n');
  EXPECT_EQ(nameAndExtension(directory + name + ".asm"), name + ".asm");
  EXPECT_EQ(nameAndExtension(directory + name + ".asmx"), name + ".asm");
  EXPECT_EQ(replaceExtension(directory + name + ".asm", "COD"), directory + name + ".COD");
  EXPECT_EQ(replaceExtension(directory + name, "CODE"), directory + name + ".COD");
}

TEST(TextHelpers, CutTextCountsCharactersAndNeverSplitsOne) {
  struct Case {
    std::string text;
    std::size_t limit;
    std::string expected;
  };
  const Case cases[] = {
      {"abc", 5, "abc"},
      {"abcdef", 3, "abc"},
      {"ab\xC3\xA9", 3, "ab\xC3\xA9"},  // "é" is one character of two bytes
      {"ab\xC3\xA9z", 3, "ab\xC3\xA9"},
      {"\xE2\x86\x92\xF0\x9F\x98\x80x", 2, "\xE2\x86\x92\xF0\x9F\x98\x80"},
      // Bytes that start no valid sequence are one character each.
      {"\x82\x82\x82", 2, "\x82\x82"},
      {"a\xC3", 1, "a"},
      {"\xC3(", 1, "\xC3"},
      {"\xC0\xAFx", 2, "\xC0\xAF"},  // an overlong form is no sequence
      {"\xED\xA0\x80", 1, "\xED"},   // nor is a surrogate
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cutText(c.text, c.limit), c.expected) << c.text << " / " << c.limit;
  }
}

TEST(TextHelpers, AnErrorBoxQuotingAccentedTextHolds255Characters) {
  testing::LineRunner runner;
  // The line has 126 one-byte characters and 120 two-byte ones: 246 characters in 366 bytes.
  // Behind the 58-character head that makes 304, so the box has to cut it.
  const std::string line = "=1X 1 " + std::string(120, 'e') + [] {
    std::string accents;
    for (int i = 0; i < 120; ++i) accents += "\xC3\xA9";
    return accents;
  }();
  runner.line(line);
  ASSERT_EQ(runner.sink.texts.size(), 1u);
  const std::string& text = runner.sink.texts[0];
  const std::string head = "ERREUR lors de la compilation\rligne 1: Nom Incorrect \r--> ";
  ASSERT_EQ(text.substr(0, head.size()), head);
  // 255 characters in all: the line's first 126 (plain) and 71 accented ones.
  const std::size_t accentsShown = 255 - head.size() - 126;
  EXPECT_EQ(accentsShown, 71u);
  // Each accented character takes two bytes, so the box ends 126 + 142 = 268 bytes into the line.
  EXPECT_EQ(text.substr(head.size()), line.substr(0, 126 + 2 * accentsShown));
}

TEST(TextHelpers, DecimalText) {
  EXPECT_EQ(decimalText(0), "0");
  EXPECT_EQ(decimalText(65535), "65535");
}

}  // namespace
}  // namespace quarnel
