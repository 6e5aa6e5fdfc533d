// What a name typed into the file dialog asks for: a directory or a
// wildcard changes the list, a file name gives its full path, a relative
// name is relative to the directory shown.

#include "tui/file_request.h"

#include <gtest/gtest.h>

#include "tests/tui/temp_directory.h"

namespace tui {
namespace {

using test::TempDirectory;

// Gives the kinds names that read well in a failure message. The return after the switch covers a
// value outside the enumerators.
const char* kindName(FileRequestKind kind) {
  switch (kind) {
    case FileRequestKind::listDirectory:
      return "list";
    case FileRequestKind::chooseFile:
      return "file";
    case FileRequestKind::invalidName:
      return "invalid";
  }
  return "?";
}

TEST(FileRequest, TypedNamesResolvedAgainstTheDirectoryShown) {
  TempDirectory dir;
  dir.file("src/prog.asm");
  dir.file("top.asm");
  const std::string root = dir.path();
  const std::string shown = root + "src/";
  struct Case {
    std::string typed;
    const char* kind;
    std::string directory;
    std::string wildcard;
    std::string path;
  };
  const Case cases[] = {
      {"prog.asm", "file", shown, "", shown + "prog.asm"},
      {"  prog.asm  ", "file", shown, "", shown + "prog.asm"},
      {"new.asm", "file", shown, "", shown + "new.asm"},
      {"../top.asm", "file", root, "", root + "top.asm"},
      {root + "top.asm", "file", root, "", root + "top.asm"},
      {"..", "list", root, "*.asm*", ""},
      {"../", "list", root, "*.asm*", ""},
      {"../src", "list", shown, "*.asm*", ""},
      {"", "list", shown, "*.asm*", ""},
      {"*.cod", "list", shown, "*.cod", ""},
      {"../*.txt", "list", root, "*.txt", ""},
      {"missing/", "list", shown + "missing/", "*.asm*", ""},
      {"missing/x.asm", "invalid", "", "", ""},
      {"*/x.asm", "invalid", "", "", ""},
      {"/", "list", "/", "*.asm*", ""},
      {"/..", "list", "/", "*.asm*", ""},
  };
  for (const Case& c : cases) {
    // The current directory and wildcard go in with each name, so no case depends on the one
    // before.
    FileRequest r = resolveFileRequest(shown, "*.asm*", c.typed);
    EXPECT_STREQ(kindName(r.kind), c.kind) << "typed [" << c.typed << "]";
    EXPECT_EQ(r.directory, c.directory) << "typed [" << c.typed << "]";
    EXPECT_EQ(r.wildcard, c.wildcard) << "typed [" << c.typed << "]";
    EXPECT_EQ(r.path, c.path) << "typed [" << c.typed << "]";
  }
}

TEST(FileRequest, DirectoryPathsAreAbsoluteAndEndInASlash) {
  // "b/.." cancels out and the final "." disappears, leaving /a/c with one slash added. The root
  // below already ends in its slash and gets no second one.
  EXPECT_EQ(directoryPath("/a/b/../c/."), "/a/c/");
  EXPECT_EQ(directoryPath("/"), "/");
  EXPECT_EQ(directoryPath("sub"), currentDirectoryPath() + "sub/");
  EXPECT_EQ(currentDirectoryPath().back(), '/');
}

}  // namespace
}  // namespace tui
