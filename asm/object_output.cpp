#include "asm/object_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "base/file_io.h"

namespace quarnel {
namespace {

namespace fs = std::filesystem;

// The descriptor a name of the form /dev/stdout, /dev/stderr, /dev/fd/N or
// /proc/self/fd/N stands for, or -1.
int descriptorNamed(const std::string& name) {
  if (name == "/dev/stdout") return STDOUT_FILENO;
  if (name == "/dev/stderr") return STDERR_FILENO;
  for (const char* prefix : {"/dev/fd/", "/proc/self/fd/"}) {
    const std::string start = prefix;
    if (name.compare(0, start.size(), start) != 0 || name.size() == start.size()) continue;
    int fd = 0;
    for (std::size_t i = start.size(); i < name.size(); ++i) {
      if (name[i] < '0' || name[i] > '9' || fd > 100000) return -1;
      fd = fd * 10 + (name[i] - '0');
    }
    return fd;
  }
  return -1;
}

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
  name_ = name;
  target_ = name;
  special_ = false;
  danglingLink_ = false;
  struct stat own {};
  const bool isLink = ::lstat(name.c_str(), &own) == 0 && S_ISLNK(own.st_mode);
  struct stat status {};
  if (::stat(name.c_str(), &status) == 0) {
    if (S_ISDIR(status.st_mode)) return false;
    special_ = !S_ISREG(status.st_mode);
    if (special_) return ::access(name.c_str(), W_OK) == 0;
    if (isLink) {
      target_ = followSymbolicLinks(name);
    }
  } else if (isLink) {
    // Nothing to replace yet: the object is created through the link.
    danglingLink_ = true;
    return true;
  }
  // The temporary file and the rename need a directory we may write.
  fs::path directory = fs::path(target_).parent_path();
  if (directory.empty()) directory = ".";
  return ::access(directory.c_str(), W_OK | X_OK) == 0;
}

bool ObjectOutput::commit(const std::vector<std::uint8_t>& bytes) {
  if (special_) return commitSpecial(bytes);
  return danglingLink_ ? commitThroughLink(bytes) : commitRegular(bytes);
}

bool ObjectOutput::commitSpecial(const std::vector<std::uint8_t>& bytes) {
  // The name as given: /dev/stdout and /dev/fd/N reopen the descriptor's
  // file, whatever it is (a pipe has no name of its own to go through).
  const int fd = ::open(name_.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) {
    // A socket cannot be opened again by name (ENXIO): the descriptor the
    // name stands for is written directly.
    const int named = errno == ENXIO ? descriptorNamed(name_) : -1;
    return named >= 0 && writeAll(named, asText(bytes));
  }
  const bool written = writeAll(fd, asText(bytes));
  return ::close(fd) == 0 && written;
}

bool ObjectOutput::commitThroughLink(const std::vector<std::uint8_t>& bytes) {
  const int fd = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool done = writeAll(fd, asText(bytes));
  done = ::close(fd) == 0 && done;
  if (!done) {
    // The file was created by this run: a half-written object goes again.
    ::unlink(followSymbolicLinks(name_).c_str());
  }
  return done;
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
  if (special_ || name_.empty()) return;
  // The name given goes: a regular file, or the link itself (its target,
  // a file the user did not name, is never touched).
  struct stat status {};
  if (::lstat(name_.c_str(), &status) == 0 && (S_ISREG(status.st_mode) || S_ISLNK(status.st_mode)))
    ::unlink(name_.c_str());
}

}  // namespace quarnel
