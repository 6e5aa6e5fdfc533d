/*
 * Decides what a typed name means, using its text and a few looks at the disk. The text is
 * trimmed, joined to the shown directory if relative and normalized, then tested in a fixed order:
 * directory, wildcard, file in an existing directory. What fits none of these keeps the default
 * kind, invalidName.
 */
#include "tui/file_request.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "tui/wildcard.h"

namespace tui {

namespace {

namespace fs = std::filesystem;

bool isDirectory(const std::string& path) {
  struct stat info {};
  // stat follows symbolic links, so a link to a directory counts as one.
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string trimmed(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::string();
  std::size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace

std::string directoryPath(std::string_view directory) {
  fs::path path(directory);
  if (path.is_relative()) path = fs::path(currentDirectoryPath()) / path;
  // "." and ".." are removed by text alone: "/a/../b" becomes "/b/", even if no such directory
  // exists.
  std::string text = path.lexically_normal().string();
  if (text.empty() || text.back() != '/') text += '/';
  return text;
}

std::string currentDirectoryPath() {
  std::vector<char> buffer(4096);
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    // ERANGE means the path did not fit, so the buffer doubles, from 4096 to 8192 and on; other
    // errors give up with "/".
    if (errno != ERANGE) return "/";
    buffer.resize(buffer.size() * 2);
  }
  std::string text(buffer.data());
  if (text.empty() || text.back() != '/') text += '/';
  return text;
}

FileRequest resolveFileRequest(std::string_view shownDirectory, std::string_view wildcard,
                               std::string_view typed) {
  FileRequest request;
  std::string text = trimmed(typed);
  fs::path path(text);
  // With "/src/lib/" shown, "../x.c" becomes "/src/x.c" after the normalizing below.
  if (path.is_relative()) path = fs::path(std::string(shownDirectory)) / path;
  path = path.lexically_normal();
  std::string full = path.string();
  // "dir/" or "dir/.." leave an empty last part: the whole text is a directory.
  bool endsInSlash = !full.empty() && full.back() == '/';
  std::string last = endsInSlash ? std::string() : path.filename().string();
  std::string parent = endsInSlash ? full : path.parent_path().string();
  if (isWildcard(parent)) return request;
  // Tested before the wildcard case, so an existing directory whose name contains wildcard
  // characters is still listed as a directory.
  if (text.empty() || endsInSlash || isDirectory(full)) {
    request.kind = FileRequestKind::listDirectory;
    request.directory = directoryPath(endsInSlash ? full : full + "/");
    request.wildcard = std::string(wildcard);
  } else if (isWildcard(last)) {
    request.kind = FileRequestKind::listDirectory;
    request.directory = directoryPath(parent);
    request.wildcard = last;
  } else if (isDirectory(parent)) {
    // Only the parent has to exist; the file itself is not looked up, which lets a new name be
    // chosen.
    request.kind = FileRequestKind::chooseFile;
    request.directory = directoryPath(parent);
    request.path = request.directory + last;
  }
  return request;
}

}  // namespace tui
