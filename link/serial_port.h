#pragma once

#include <termios.h>

#include <string>
#include <string_view>

#include "link/channel.h"
#include "link/port_lock.h"

namespace quarnel::link {

/// The speeds the calculator's serial port runs at.
bool isCalculatorSpeed(int baud);

/// A serial line opened the way the calculator's cable needs it: raw 8N1,
/// no flow control, modem lines ignored (CLOCAL), not the controlling
/// terminal. It is locked against a second user (a UUCP lock file and an
/// exclusive flock on the descriptor) and its settings are put back when
/// it closes.
class SerialPort final : public Channel {
 public:
  SerialPort() = default;
  ~SerialPort() override { close(); }
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  /// Why a port could not be opened.
  enum class Problem { None, CannotOpen, NotATerminal, InUse, CannotSetUp };

  /// Opens, locks and sets up the device; false with the reason (a missing
  /// device, one that is not a terminal, a port in use).
  bool open(const std::string& device, int baud, std::string& reason,
            const std::string& lockDirectory = "/var/lock");
  /// What kept the last open from succeeding.
  Problem problem() const { return problem_; }
  /// Puts the old settings back, unlocks and closes.
  void close();
  bool isOpen() const { return fd_ >= 0; }

  // Channel.
  bool write(std::string_view bytes) override;
  long read(char* buffer, std::size_t size, int waitMs) override;
  std::string failure() const override { return failure_; }

 private:
  int fd_ = -1;
  bool restore_ = false;
  termios saved_{};
  PortLock lock_;
  std::string failure_;
  Problem problem_ = Problem::None;
};

}  // namespace quarnel::link
