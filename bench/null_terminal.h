#pragma once

// The ncurses backend at work with nowhere to show: a real xterm-256color
// output stream written to /dev/null, for the benchmarks that count what a
// frame costs through the backend.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "tui/ncurses_terminal.h"

namespace bench {

/// An ncurses terminal of the given size writing to /dev/null.
struct NullTerminal {
  NullTerminal(int width, int height) {
    setenv("COLUMNS", std::to_string(width).c_str(), 1);
    setenv("LINES", std::to_string(height).c_str(), 1);
    out = std::fopen("/dev/null", "w");
    in = std::fopen("/dev/null", "r");
    terminal = std::make_unique<tui::NcursesTerminal>("xterm-256color", out, in);
  }
  ~NullTerminal() {
    terminal.reset();
    std::fclose(out);
    std::fclose(in);
  }
  NullTerminal(const NullTerminal&) = delete;
  NullTerminal& operator=(const NullTerminal&) = delete;

  std::FILE* out;
  std::FILE* in;
  std::unique_ptr<tui::NcursesTerminal> terminal;
};

}  // namespace bench
