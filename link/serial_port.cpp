#include "link/serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace quarnel::link {
namespace {

speed_t speedCode(int baud) {
  switch (baud) {
    case 1200:
      return B1200;
    case 2400:
      return B2400;
    case 4800:
      return B4800;
    default:
      return B9600;
  }
}

std::string systemReason(const std::string& what) { return what + ": " + std::strerror(errno); }

}  // namespace

bool isCalculatorSpeed(int baud) {
  return baud == 1200 || baud == 2400 || baud == 4800 || baud == 9600;
}

bool SerialPort::open(const std::string& device, int baud, std::string& reason,
                      const std::string& lockDirectory) {
  close();
  problem_ = Problem::CannotOpen;
  // A symbolic link (a pseudo-terminal's, a udev name) is locked under the
  // device it names, as other programs that open that device lock it.
  char* real = ::realpath(device.c_str(), nullptr);
  const std::string target = real != nullptr ? real : device;
  std::free(real);
  const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    reason = systemReason(device);
    return false;
  }
  if (::isatty(fd) == 0) {
    ::close(fd);
    reason = device + ": not a terminal (a serial port is needed)";
    problem_ = Problem::NotATerminal;
    return false;
  }
  problem_ = Problem::InUse;
  if (!lock_.acquire(target, lockDirectory, reason)) {
    ::close(fd);
    return false;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    reason = errno == EWOULDBLOCK ? device + ": the port is in use by another program"
                                  : systemReason(device);
    lock_.release();
    ::close(fd);
    return false;
  }
  problem_ = Problem::CannotSetUp;
  termios settings{};
  if (::tcgetattr(fd, &saved_) != 0) {
    reason = systemReason(device);
    lock_.release();
    ::close(fd);
    return false;
  }
  settings = saved_;
  ::cfmakeraw(&settings);
  settings.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS | HUPCL);
  settings.c_cflag |= CS8 | CLOCAL | CREAD;
  settings.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
  settings.c_cc[VMIN] = 0;
  settings.c_cc[VTIME] = 0;
  ::cfsetispeed(&settings, speedCode(baud));
  ::cfsetospeed(&settings, speedCode(baud));
  if (::tcsetattr(fd, TCSANOW, &settings) != 0) {
    reason = systemReason(device);
    lock_.release();
    ::close(fd);
    return false;
  }
  ::tcflush(fd, TCIOFLUSH);
  fd_ = fd;
  restore_ = true;
  problem_ = Problem::None;
  return true;
}

void SerialPort::close() {
  if (fd_ < 0) return;
  if (restore_) {
    // What was sent reaches the line before the settings change back.
    ::tcdrain(fd_);
    ::tcsetattr(fd_, TCSANOW, &saved_);
  }
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
  fd_ = -1;
  restore_ = false;
  lock_.release();
}

bool SerialPort::write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      pollfd p{fd_, POLLOUT, 0};
      // The output queue drains at the line's speed.
      if (::poll(&p, 1, 1000) < 0 && errno != EINTR) {
        failure_ = systemReason("poll");
        return false;
      }
      continue;
    }
    failure_ = systemReason("write");
    return false;
  }
  return true;
}

long SerialPort::read(char* buffer, std::size_t size, int waitMs) {
  pollfd p{fd_, POLLIN, 0};
  const int ready = ::poll(&p, 1, waitMs);
  if (ready < 0) {
    if (errno == EINTR) return 0;
    failure_ = systemReason("poll");
    return -1;
  }
  if (ready == 0) return 0;
  const ssize_t n = ::read(fd_, buffer, size);
  if (n > 0) return n;
  if (n < 0 && (errno == EAGAIN || errno == EINTR)) return 0;
  if (n == 0 || (p.revents & (POLLHUP | POLLERR)) != 0) {
    failure_ = "the line was closed";
    return -1;
  }
  failure_ = systemReason("read");
  return -1;
}

}  // namespace quarnel::link
