#include "link/directory_sink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "base/file_io.h"

namespace quarnel::link {

DirectorySink::DirectorySink(std::string directory, bool overwrite)
    : directory_(std::move(directory)), overwrite_(overwrite) {
  if (directory_.empty()) directory_ = ".";
}

DirectorySink::~DirectorySink() {
  std::string ignored;
  close(false, ignored);
}

std::string DirectorySink::targetFor(std::string_view name) const {
  const std::size_t slash = name.find_last_of("/\\");
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  if (name.empty() || name == "." || name == "..") return {};
  return directory_ + "/" + std::string(name);
}

bool DirectorySink::open(const std::string& name, std::string& reason) {
  std::string ignored;
  close(false, ignored);
  target_ = targetFor(name);
  if (target_.empty()) {
    reason = "the file name '" + name + "' cannot be used";
    return false;
  }
  struct stat existing {};
  if (!overwrite_ && ::lstat(target_.c_str(), &existing) == 0) {
    reason = target_ + " exists (--force replaces it)";
    return false;
  }
  // A temporary file of its own: a file (or a link) that happens to have its
  // name is never truncated or followed; another name is tried instead.
  const std::string stem = target_ + ".part" + std::to_string(::getpid());
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary_ = attempt == 0 ? stem : stem + "-" + std::to_string(attempt);
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd_ >= 0 || errno != EEXIST) break;
  }
  if (fd_ < 0) {
    reason = temporary_ + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

bool DirectorySink::write(std::string_view bytes, std::string& reason) {
  if (writeAll(fd_, bytes)) return true;
  reason = std::strerror(errno);
  return false;
}

bool DirectorySink::close(bool keep, std::string& reason) {
  if (fd_ < 0) return true;
  bool ok = !keep || ::fsync(fd_) == 0;
  ok = ::close(fd_) == 0 && ok;
  fd_ = -1;
  if (keep && !ok) {
    reason = target_ + ": " + std::strerror(errno);
    ::unlink(temporary_.c_str());
    return false;
  }
  if (keep && ok) {
    // Without --force the file goes into place with link(), which fails
    // when the name has appeared during the transfer, where rename() would
    // replace it.
    if (!overwrite_) {
      if (::link(temporary_.c_str(), target_.c_str()) == 0) {
        ::unlink(temporary_.c_str());
        lastWritten_ = target_;
        return true;
      }
      if (errno == EEXIST) {
        ::unlink(temporary_.c_str());
        reason = target_ + " exists (--force replaces it)";
        return false;
      }
    }
    if (::rename(temporary_.c_str(), target_.c_str()) == 0) {
      lastWritten_ = target_;
      return true;
    }
  }
  if (keep) reason = target_ + ": " + std::strerror(errno);
  ::unlink(temporary_.c_str());
  return !keep;
}

}  // namespace quarnel::link
