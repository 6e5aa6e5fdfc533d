#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quarnel::link {

/// The line a session talks over: a serial port, or in tests anything that
/// carries bytes.
class Channel {
 public:
  virtual ~Channel() = default;

  /// Writes every byte; false when the line failed (failure() says why).
  virtual bool write(std::string_view bytes) = 0;
  /// Waits at most waitMs milliseconds for bytes and reads what is there,
  /// at most size: the count read, 0 when nothing came (or the wait was
  /// interrupted by a signal), -1 when the line failed.
  virtual long read(char* buffer, std::size_t size, int waitMs) = 0;
  /// Why the last write or read failed.
  virtual std::string failure() const = 0;
};

}  // namespace quarnel::link
