#pragma once

#include <string_view>

#include "tui/event.h"
#include "tui/geometry.h"
#include "tui/screen.h"

namespace tui {

/// Where the application's input comes from and where its screen is shown:
/// the ncurses terminal, or a scripted queue in tests.
class Terminal {
 public:
  virtual ~Terminal() = default;

  /// Columns and rows.
  virtual TPoint size() const = 0;
  /// Waits at most waitMs milliseconds for an input event; false when none came.
  virtual bool readEvent(TEvent& event, int waitMs) = 0;
  /// True when an input event can be read at once (typed ahead, pasted):
  /// the program then handles it before it repaints.
  virtual bool inputPending() { return false; }
  /// True once no event will ever come again (a finished script, input
  /// at its end, a terminal that hung up).
  virtual bool exhausted() const { return false; }
  /// True once a signal has asked the program to end (the input has then
  /// ended too). Long work run from a handler asks after each step and
  /// stops, so that the program can keep what must not be lost and end.
  virtual bool stopRequested() const { return false; }
  /// Shows the screen (only what changed since the last call needs output).
  virtual void show(const Screen& screen) = 0;
  /// Gives the terminal back to the system (before running a shell) and
  /// takes it again.
  virtual void suspend() {}
  virtual void resume() {}
  /// Puts a text (UTF-8) into the terminal's own clipboard, where the
  /// terminal has one that programs may set; elsewhere nothing happens.
  virtual void copyToClipboard(std::string_view /*text*/) {}
};

}  // namespace tui
