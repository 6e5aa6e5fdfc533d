#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quarnel::cli {
namespace {

std::string describe(const CommandLine& line) {
  if (!line.error.empty()) return "error: " + line.error;
  if (line.help) return "help";
  if (line.version) return "version";
  if (line.instructions) return "instructions";
  std::string text = line.source + " -> " + (line.object.empty() ? "(none)" : line.object);
  if (line.check) text += " check";
  if (line.progress) text += " progress";
  if (line.diagnostics) text += " diagnostics";
  if (line.sourceIsStandardInput) text += " stdin";
  if (!line.listingFile.empty()) text += " listing " + line.listingFile;
  return text;
}

TEST(CommandLine, ArgumentsAndWhatTheyAskFor) {
  struct Case {
    std::vector<std::string> arguments;
    std::string expected;
  };
  const Case cases[] = {
      {{"prog.asm"}, "prog.asm -> prog.COD"},
      {{"prog.asm", "out.bin"}, "prog.asm -> out.bin"},
      {{"--check", "prog.asm"}, "prog.asm -> (none) check"},
      {{"prog.asm", "--progress", "--diagnostics"}, "prog.asm -> prog.COD progress diagnostics"},
      {{"-", "out.COD"}, "/dev/stdin -> out.COD stdin"},
      {{"--check", "-"}, "/dev/stdin -> (none) check stdin"},
      {{"-"}, "error: a source read from standard input needs OBJECT"},
      {{"--", "-odd.asm"}, "-odd.asm -> -odd.COD"},
      {{"--help", "whatever", "files"}, "help"},
      {{"-h"}, "help"},
      {{"--version"}, "version"},
      {{"prog.asm", "--version"}, "version"},
      {{"--instructions"}, "instructions"},
      {{}, "error: no source given"},
      {{"a", "b", "c"}, "error: too many files"},
      {{"--check", "a", "b"}, "error: too many files"},
      {{"--frobnicate", "x.asm"}, "error: unknown option --frobnicate"},
      {{"--listing", "p.lst", "p.asm"}, "p.asm -> p.COD listing p.lst"},
      {{"p.asm", "--check", "--listing", "-"}, "p.asm -> (none) check listing -"},
      {{"p.asm", "--listing"}, "error: option --listing needs a value"},
      {{"--listing", "", "p.asm"}, "error: option --listing needs a value"},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& a : c.arguments) shown += a + " ";
    EXPECT_EQ(describe(parseCommandLine(c.arguments)), c.expected) << shown;
  }
}

}  // namespace
}  // namespace quarnel::cli
