#include "base/file_io.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace quarnel {

namespace fs = std::filesystem;

namespace {

constexpr int maxLinkDepth = 40;

}  // namespace

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return false;
    if (written == 0) {
      errno = ENOSPC;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

std::string followSymbolicLinks(const std::string& name) {
  fs::path path = name;
  std::error_code error;
  for (int depth = 0; depth < maxLinkDepth && fs::is_symlink(fs::symlink_status(path, error));
       ++depth) {
    const fs::path next = fs::read_symlink(path, error);
    if (error) break;
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  return path.string();
}

}  // namespace quarnel
