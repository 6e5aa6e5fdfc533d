#include "asm/text_helpers.h"

#include <gtest/gtest.h>

namespace quarnel {
namespace {

TEST(TextHelpers, ReplaceExtensionSplitsAtEverySeparator) {
  struct Case { const char* path; const char* expected; };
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
  EXPECT_EQ(nameAndExtension("/tmp/prog.asmx"), "prog.asm");
  EXPECT_EQ(nameAndExtension("A:X"), "X");
  EXPECT_EQ(nameAndExtension("dir/"), "");
}

TEST(TextHelpers, PathsAreCutTo79CharactersFirst) {
  const std::string longName = std::string(78, 'n') + ".asm";
  EXPECT_EQ(nameAndExtension(longName), std::string(78, 'n') + ".");
  EXPECT_EQ(replaceExtension(longName, "COD"), std::string(78, 'n') + ".COD");
}

TEST(TextHelpers, CutTextNeverSplitsAUtf8Sequence) {
  EXPECT_EQ(cutText("abc", 5), "abc");
  EXPECT_EQ(cutText("abcdef", 3), "abc");
  // "é" is two bytes: cutting after its first byte drops it whole.
  EXPECT_EQ(cutText("ab\xC3\xA9", 3), "ab");
  EXPECT_EQ(cutText("ab\xC3\xA9", 4), "ab\xC3\xA9");
}

TEST(TextHelpers, DecimalText) {
  EXPECT_EQ(decimalText(0), "0");
  EXPECT_EQ(decimalText(65535), "65535");
}

}  // namespace
}  // namespace quarnel
