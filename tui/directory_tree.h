#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tui {

/// One line of the change-directory dialog's tree.
struct DirectoryTreeLine {
  /// What the list shows: indentation, tree lines and the name.
  std::string text;
  /// The directory the line stands for: absolute, ending in "/".
  std::string path;
};

/// The tree of the change-directory dialog: the root line (rootText, the
/// directory "/"), one line per directory from the root down to directory,
/// then the subdirectories of directory (names, sorted):
///
///     Disque
///     └─┬home
///       └─┬user          (directory)
///         ├──docs
///         └──src
///
/// directory is absolute and ends in "/".
std::vector<DirectoryTreeLine> directoryTreeLines(std::string_view directory,
                                                  std::string_view rootText,
                                                  const std::vector<std::string>& subdirectories);

/// The index of the line of directory itself in the tree above.
std::size_t currentTreeLine(std::string_view directory);

}  // namespace tui
