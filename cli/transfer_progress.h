#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "link/session.h"

namespace quarnel::cli {

/// A transfer's progress on standard error: on a terminal one line
/// rewritten in place (name, bytes, percent when the size is known, rate),
/// at most ten times a second; into a file or a pipe only the line that
/// ends each file.
class TransferProgress final : public link::Observer {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  static constexpr std::chrono::milliseconds paintInterval{100};

  /// verb: "sent" or "received".
  TransferProgress(std::FILE* out, bool terminal, std::string verb,
                   Clock clock = std::chrono::steady_clock::now);

  void fileStarted(const std::string& name, std::optional<std::uint64_t> total) override;
  void progressed(std::uint64_t done) override;
  void fileEnded(const std::string& name, std::uint64_t bytes) override;

  /// Takes the progress line off the terminal (before a message).
  void clear();

  /// Bytes per second of the last file ended (0 before).
  double lastRate() const { return lastRate_; }

  /// The progress line: "PROG  1234 / 5000 bytes  24 %  812 bytes/s".
  static std::string progressText(const std::string& name, std::uint64_t done,
                                  std::optional<std::uint64_t> total, double seconds);

 private:
  void paint(const std::string& text);

  std::FILE* out_;
  bool terminal_;
  std::string verb_;
  Clock clock_;
  std::string name_;
  std::optional<std::uint64_t> total_;
  std::chrono::steady_clock::time_point started_{};
  std::chrono::steady_clock::time_point lastPaint_{};
  std::size_t shownWidth_ = 0;
  double lastRate_ = 0;
};

}  // namespace quarnel::cli
