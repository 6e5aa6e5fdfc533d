#include "link/port_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace quarnel::link {
namespace {

// The process id a lock file holds (text or the old binary form), or 0.
long lockOwner(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  char text[32] = {};
  const ssize_t n = ::read(fd, text, sizeof text - 1);
  ::close(fd);
  if (n <= 0) return 0;
  // The usual form is the process id in decimal, padded or not ("%10d\n",
  // or "526\n", which is four bytes long too).
  const bool decimal = std::all_of(
      text, text + n, [](char c) { return (c >= '0' && c <= '9') || c == ' ' || c == '\n'; });
  if (!decimal && n == 4) {
    // Old programs write the process id as a binary int.
    int binary = 0;
    std::memcpy(&binary, text, sizeof binary);
    return binary;
  }
  return std::strtol(text, nullptr, 10);
}

bool processAlive(long pid) {
  if (pid <= 0) return false;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

std::string PortLock::lockName(const std::string& devicePath) {
  std::string name = devicePath;
  if (name.rfind("/dev/", 0) == 0) name.erase(0, 5);
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  return "LCK.." + name;
}

bool PortLock::acquire(const std::string& devicePath, const std::string& directory,
                       std::string& reason) {
  release();
  const std::string path = directory + "/" + lockName(devicePath);
  char text[16];
  std::snprintf(text, sizeof text, "%10ld\n", static_cast<long>(::getpid()));
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      const bool written = ::write(fd, text, 11) == 11;
      ::close(fd);
      if (!written) {
        ::unlink(path.c_str());
        reason = "cannot write the lock file " + path;
        return false;
      }
      path_ = path;
      return true;
    }
    if (errno == ENOENT || errno == EACCES || errno == EROFS || errno == EPERM) {
      // No lock directory to use: other programs cannot lock there either.
      return true;
    }
    if (errno != EEXIST) {
      reason = "cannot create the lock file " + path + ": " + std::strerror(errno);
      return false;
    }
    const long owner = lockOwner(path);
    if (owner == ::getpid()) {
      reason = "the port is already open in this program";
      return false;
    }
    if (processAlive(owner)) {
      reason = "the port is in use by process " + std::to_string(owner) + " (" + path + ")";
      return false;
    }
    // Stale: its process is gone.
    ::unlink(path.c_str());
  }
  reason = "cannot take the lock file " + path;
  return false;
}

void PortLock::release() {
  if (path_.empty()) return;
  if (lockOwner(path_) == ::getpid()) ::unlink(path_.c_str());
  path_.clear();
}

}  // namespace quarnel::link
