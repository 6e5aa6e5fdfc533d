#pragma once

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
  /// True once no event will ever come again (a finished script).
  virtual bool exhausted() const { return false; }
  /// Shows the screen (only what changed since the last call needs output).
  virtual void show(const Screen& screen) = 0;
  /// Gives the terminal back to the system (before running a shell) and
  /// takes it again.
  virtual void suspend() {}
  virtual void resume() {}
};

}  // namespace tui
