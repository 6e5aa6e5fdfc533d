#pragma once

#include <string>

namespace quarnel {

/// Screen rectangle in the framework's convention: columns a.x to b.x - 1,
/// rows a.y to b.y - 1.
struct ProgressBounds {
  int ax, ay, bx, by;
};

/// The small window a run shows while it reads a source file. Every source
/// file of a run (the main one and each include) opens its own window, on top
/// of the previous one; close() always closes the most recent one.
class ProgressWindow {
 public:
  virtual ~ProgressWindow() = default;

  /// Creates a window with these bounds and title and shows it in front.
  virtual void open(const ProgressBounds& bounds, const std::string& title) = 0;
  /// Redraws the front window's interior with the run's two progress texts.
  virtual void redraw(const std::string& progressName, const std::string& progressLine) = 0;
  /// Closes and destroys the front window.
  virtual void close() = 0;
  /// False for a window that shows nothing: the run then neither writes the
  /// line texts nor asks for a redraw after every line.
  virtual bool showsLines() const { return true; }
  /// Asked after every redraw: true when the program must end at once (a
  /// signal came). The run then reads no further line, reports nothing and
  /// writes no object.
  virtual bool stopRequested() const { return false; }
};

/// A progress window that shows nothing.
class NoProgressWindow final : public ProgressWindow {
 public:
  void open(const ProgressBounds&, const std::string&) override {}
  void redraw(const std::string&, const std::string&) override {}
  void close() override {}
  bool showsLines() const override { return false; }
};

}  // namespace quarnel
