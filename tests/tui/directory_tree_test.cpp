// The tree of the change-directory dialog.

#include "tui/directory_tree.h"

#include <gtest/gtest.h>

namespace tui {
namespace {

// Checks the lines that directoryTreeLines makes from a path, a root label and subdirectory names:
// their drawn text, their paths and the index of the current directory. The two helpers pull one
// field out of all lines, so each can be compared as a list.
std::vector<std::string> texts(const std::vector<DirectoryTreeLine>& lines) {
  std::vector<std::string> out;
  for (const DirectoryTreeLine& l : lines) out.push_back(l.text);
  return out;
}

std::vector<std::string> paths(const std::vector<DirectoryTreeLine>& lines) {
  std::vector<std::string> out;
  for (const DirectoryTreeLine& l : lines) out.push_back(l.path);
  return out;
}

TEST(DirectoryTree, PathFromTheRootThenSubdirectories) {
  auto lines = directoryTreeLines("/home/user/", "Disque", {"docs", "src"});
  EXPECT_EQ(texts(lines), (std::vector<std::string>{"Disque", "└─┬home", "  └─┬user", "    ├──docs",
                                                    "    └──src"}));
  EXPECT_EQ(paths(lines), (std::vector<std::string>{"/", "/home/", "/home/user/",
                                                    "/home/user/docs/", "/home/user/src/"}));
  EXPECT_EQ(currentTreeLine("/home/user/"), 2u);
}

TEST(DirectoryTree, LeafAndRoot) {
  // Without subdirectories the last component has no branch downwards.
  EXPECT_EQ(texts(directoryTreeLines("/home/user/", "Disque", {})),
            (std::vector<std::string>{"Disque", "└─┬home", "  └──user"}));
  EXPECT_EQ(texts(directoryTreeLines("/", "Drives", {"bin", "usr"})),
            (std::vector<std::string>{"Drives", "├──bin", "└──usr"}));
  EXPECT_EQ(currentTreeLine("/"), 0u);
}

}  // namespace
}  // namespace tui
