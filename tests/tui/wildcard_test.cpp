// Wildcards of the file dialog: the shell's patterns, case-sensitive names,
// extensions without regard to case.

#include "tui/wildcard.h"

#include <gtest/gtest.h>

namespace tui {
namespace {

TEST(Wildcard, MatchesAsTheFileDialogLists) {
  struct Case {
    const char* name;
    const char* wildcard;
    bool matches;
  };
  // Case counts in the name but not in the extension: "PROG.asm" takes PROG.ASM but not prog.ASM.
  // The pattern "*.*" also takes names without a dot, such as Makefile, while "*.asm*" needs the
  // dot and so refuses plain asm. A question mark stands for exactly one character, so "x?.asm"
  // refuses x12.asm.
  const Case cases[] = {
      {"prog.asm", "*.asm*", true},     {"PROG.ASM", "*.asm*", true},
      {"Prog.Asm", "*.asm*", true},     {"prog.asmx", "*.asm*", true},
      {"prog.asm.bak", "*.asm*", true}, {"prog.bak", "*.asm*", false},
      {"asm", "*.asm*", false},         {"prog.cod", "*.asm*", false},
      {"Makefile", "*.*", true},        {"a.b.c", "*.*", true},
      {"prog.asm", "p*.asm", true},     {"Prog.asm", "p*.asm", false},
      {"PROG.ASM", "PROG.asm", true},   {"prog.ASM", "PROG.asm", false},
      {"readme", "readme", true},       {"README", "readme", false},
      {"x1.asm", "x?.asm", true},       {"x12.asm", "x?.asm", false},
      {"a.c", "*.[ch]", true},          {"a.H", "*.[ch]", true},
      {"a.o", "*.[ch]", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(matchesWildcard(c.name, c.wildcard), c.matches)
        << c.name << " against " << c.wildcard;
  }
}

// A star, a question mark or a bracket set makes a wildcard; a dot or a closing slash does not.
TEST(Wildcard, PatternCharactersMakeAWildcard) {
  EXPECT_TRUE(isWildcard("*.asm*"));
  EXPECT_TRUE(isWildcard("a?"));
  EXPECT_TRUE(isWildcard("[ab]"));
  EXPECT_FALSE(isWildcard("prog.asm"));
  EXPECT_FALSE(isWildcard("dir/"));
}

}  // namespace
}  // namespace tui
