#pragma once

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "asm/progress_window.h"

namespace quarnel::cli {

/// The run's progress on standard error, as `--progress` shows it.
///
/// On a terminal one status line is rewritten in place (a carriage return,
/// then the text), at most a few times a second, and its last state stays
/// when the run ends. Into a file or a pipe only the first and the last
/// states are written, one line each, so that a long source does not give a
/// line per source line.
class StatusLine final : public ProgressWindow {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  /// Least time between two paints on a terminal.
  static constexpr std::chrono::milliseconds paintInterval{250};

  StatusLine(std::FILE* out, bool terminal, Clock clock = std::chrono::steady_clock::now);

  void open(const ProgressBounds& bounds, const std::string& title) override;
  void redraw(const std::string& progressName, const std::string& progressLine) override;
  void close() override;

  /// Takes the status line off the terminal before other output goes there;
  /// the next update paints it again.
  void clear();

 private:
  void paint();
  void finish();

  std::FILE* out_;
  bool terminal_;
  Clock clock_;
  int openWindows_ = 0;
  std::string state_;
  std::string firstState_;      // file or pipe: the state written first
  std::size_t shownWidth_ = 0;  // terminal: characters of the line now shown
  bool shown_ = false;
  bool painted_ = false;  // at least once in this run
  std::chrono::steady_clock::time_point lastPaint_{};
};

}  // namespace quarnel::cli
