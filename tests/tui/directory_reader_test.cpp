// Reading a directory for the file dialog: matching files sorted, then the
// directories, then ".."; hidden names left out; unreadable directories.

#include "tui/directory_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/tui/temp_directory.h"

namespace tui {
namespace {

using test::TempDirectory;

// Builds small directory trees on disk, reads them with readDirectory and readSubdirectories and
// checks which names come back and in what order. This helper turns the entries into display
// names, in which directories end in a slash, so a single comparison covers order and kind.
std::vector<std::string> shown(const DirectoryContents& contents) {
  std::vector<std::string> names;
  for (const DirectoryEntry& e : contents.entries) names.push_back(e.displayName());
  return names;
}

TEST(DirectoryReader, FilesByNameThenDirectoriesThenParent) {
  TempDirectory dir;
  for (const char* name :
       {"zeta.asm", "ALPHA.ASM", "beta.asm", "notes.txt", "Mid.Asm", ".hidden.asm"}) {
    dir.file(name);
  }
  for (const char* name : {"src", "Lib", ".git", "build.asm"}) dir.directory(name);
  DirectoryContents contents = readDirectory(dir.path(), "*.asm*");
  EXPECT_EQ(contents.status, DirectoryStatus::ok);
  // The pattern ignores case and filters files only: notes.txt is dropped, while src stays without
  // matching. Capitals sort before small letters, so Mid.Asm precedes beta.asm.
  EXPECT_EQ(shown(contents),
            (std::vector<std::string>{"ALPHA.ASM", "Mid.Asm", "beta.asm", "zeta.asm", "Lib/",
                                      "build.asm/", "src/", "../"}));
}

TEST(DirectoryReader, LinksShowWhatTheyPointTo) {
  TempDirectory dir;
  dir.file("real.asm");
  dir.directory("sub");
  ASSERT_EQ(symlink("real.asm", (dir.path() + "link.asm").c_str()), 0);
  ASSERT_EQ(symlink("sub", (dir.path() + "linkdir").c_str()), 0);
  // A link to nothing still counts as a file and is listed.
  ASSERT_EQ(symlink("nowhere", (dir.path() + "broken.asm").c_str()), 0);
  EXPECT_EQ(
      shown(readDirectory(dir.path(), "*.asm")),
      (std::vector<std::string>{"broken.asm", "link.asm", "real.asm", "linkdir/", "sub/", "../"}));
}

TEST(DirectoryReader, TheRootHasNoParentEntry) {
  DirectoryContents contents = readDirectory("/", "*.*");
  ASSERT_EQ(contents.status, DirectoryStatus::ok);
  ASSERT_FALSE(contents.entries.empty());
  for (const DirectoryEntry& e : contents.entries) EXPECT_NE(e.name, "..");
}

TEST(DirectoryReader, MissingAndForbiddenDirectoriesAreUnreadable) {
  TempDirectory dir;
  dir.file("closed/inside.asm");
  ASSERT_EQ(chmod((dir.path() + "closed").c_str(), 0), 0);
  if (geteuid() != 0) {  // the superuser reads it anyway
    EXPECT_EQ(readDirectory(dir.path() + "closed/", "*.*").status, DirectoryStatus::unreadable);
    // No value at all, as opposed to an empty list, tells an unreadable directory from one without
    // subdirectories.
    EXPECT_EQ(readSubdirectories(dir.path() + "closed/"), std::nullopt);
  }
  EXPECT_EQ(readDirectory(dir.path() + "missing/", "*.*").status, DirectoryStatus::unreadable);
  EXPECT_TRUE(readDirectory(dir.path() + "missing/", "*.*").entries.empty());
}

TEST(DirectoryReader, SubdirectoriesSortedWithoutHiddenOnes) {
  TempDirectory dir;
  for (const char* name : {"b", "a", ".cache", "C"}) dir.directory(name);
  dir.file("file");
  // The plain file is left out along with the hidden directory.
  EXPECT_EQ(readSubdirectories(dir.path()), (std::vector<std::string>{"C", "a", "b"}));
}

}  // namespace
}  // namespace tui
