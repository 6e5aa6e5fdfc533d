/*
 * Builds the text lines of a directory tree from an absolute path and the names below it.
 * components splits the path, and both the lines and the index of the current one are derived from
 * its result, so the two agree.
 */
#include "tui/directory_tree.h"

namespace tui {

namespace {

// The names between the slashes of an absolute path.
std::vector<std::string> components(std::string_view path) {
  std::vector<std::string> parts;
  std::size_t at = 0;
  while (at < path.size()) {
    std::size_t next = path.find('/', at);
    if (next == std::string_view::npos) next = path.size();
    // Empty names are skipped, so leading, trailing and doubled slashes add nothing: "/home/user/"
    // gives "home" and "user".
    if (next > at) parts.emplace_back(path.substr(at, next - at));
    at = next + 1;
  }
  return parts;
}

std::string indent(std::size_t depth) { return std::string(2 * depth, ' '); }

}  // namespace

std::vector<DirectoryTreeLine> directoryTreeLines(std::string_view directory,
                                                  std::string_view rootText,
                                                  const std::vector<std::string>& subdirectories) {
  std::vector<std::string> parts = components(directory);
  std::vector<DirectoryTreeLine> lines;
  lines.push_back(DirectoryTreeLine{std::string(rootText), "/"});
  std::string path = "/";
  for (std::size_t i = 0; i < parts.size(); ++i) {
    path += parts[i] + "/";
    // The branch goes on downwards when another path component or a subdirectory follows.
    bool opens = i + 1 < parts.size() || !subdirectories.empty();
    lines.push_back(DirectoryTreeLine{indent(i) + (opens ? "└─┬" : "└──") + parts[i], path});
  }
  for (std::size_t i = 0; i < subdirectories.size(); ++i) {
    bool lastOne = i + 1 == subdirectories.size();
    lines.push_back(
        DirectoryTreeLine{indent(parts.size()) + (lastOne ? "└──" : "├──") + subdirectories[i],
                          path + subdirectories[i] + "/"});
  }
  return lines;
}

// The root line has index 0, so the number of components is the index: 2 for "/home/user/".
std::size_t currentTreeLine(std::string_view directory) { return components(directory).size(); }

}  // namespace tui
