#include "asm/object_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "base/file_io.h"

namespace quarnel {
namespace {

namespace fs = std::filesystem;

// A new object gets the permissions any new file gets; a replaced one keeps
// those of the file it replaces.
mode_t modeFor(const std::string& target) {
  struct stat existing {};
  if (::stat(target.c_str(), &existing) == 0) return existing.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

/// The object's bytes as the text writeAll takes.
std::string_view asText(const std::vector<std::uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

bool sameFile(const std::string& first, const std::string& second) {
  if (first == second) return true;
  std::error_code error;
  return fs::equivalent(first, second, error) && !error;
}

bool ObjectOutput::prepare(const std::string& name) {
  target_ = followSymbolicLinks(name);
  struct stat status {};
  if (::stat(target_.c_str(), &status) == 0) {
    if (S_ISDIR(status.st_mode)) return false;
    special_ = !S_ISREG(status.st_mode);
    if (special_) return ::access(target_.c_str(), W_OK) == 0;
  }
  // The temporary file and the rename need a directory we may write.
  fs::path directory = fs::path(target_).parent_path();
  if (directory.empty()) directory = ".";
  return ::access(directory.c_str(), W_OK | X_OK) == 0;
}

bool ObjectOutput::commit(const std::vector<std::uint8_t>& bytes) {
  return special_ ? commitSpecial(bytes) : commitRegular(bytes);
}

bool ObjectOutput::commitSpecial(const std::vector<std::uint8_t>& bytes) {
  const int fd = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool written = writeAll(fd, asText(bytes));
  return ::close(fd) == 0 && written;
}

bool ObjectOutput::commitRegular(const std::vector<std::uint8_t>& bytes) {
  const fs::path target = target_;
  std::string temporary =
      (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return false;
  bool done = ::fchmod(fd, modeFor(target_)) == 0 && writeAll(fd, asText(bytes));
  done = ::close(fd) == 0 && done;
  done = done && std::rename(temporary.c_str(), target_.c_str()) == 0;
  if (!done) ::unlink(temporary.c_str());
  return done;
}

void ObjectOutput::discard() {
  if (special_ || target_.empty()) return;
  struct stat status {};
  if (::lstat(target_.c_str(), &status) == 0 && S_ISREG(status.st_mode)) ::unlink(target_.c_str());
}

}  // namespace quarnel
