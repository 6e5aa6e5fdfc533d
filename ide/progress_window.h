#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "asm/progress_window.h"
#include "tui/group.h"
#include "tui/view.h"
#include "tui/window.h"

namespace quarnel {

/// The two texts a run shows while it reads a file. One record serves every
/// progress window open at a time, as the run keeps one pair of texts.
struct ProgressTexts {
  std::string progressName;  ///< the file being assembled, or "la fenêtre courante"
  std::string progressLine;  ///< "Ligne actuelle numero " and the line number
};

// The window types live in their own namespace; what the assembler sees of
// them is the run's interface, quarnel::ProgressWindow.
namespace ide {

/// The interior of a progress window: the file's name on its second row and
/// the line just read on its third, cut at the frame.
class ProgressView : public tui::TView {
 public:
  ProgressView(const tui::TRect& bounds, const ProgressTexts& texts);

  // Methods.
  void Draw() override;

 private:
  const ProgressTexts& texts_;
};

/// The small framed window a run shows while it reads a source file.
class CompileProgressWindow : public tui::TWindow {
 public:
  CompileProgressWindow(const tui::TRect& bounds, std::string_view title,
                        const ProgressTexts& texts);

  // Accessors.
  ProgressView* view() const { return view_; }

 private:
  ProgressView* view_ = nullptr;
};

}  // namespace ide

/// The run's progress window on the desktop: each open() stacks one more
/// window in front, close() closes the front one. The screen follows the run:
/// after each redraw it is painted when a paint is due (at most every 30 ms),
/// and the first and last state of every window are always painted.
class DesktopProgress final : public ProgressWindow {
 public:
  /// Windows go into owner (the desktop).
  explicit DesktopProgress(tui::TGroup& owner);
  /// Closes whatever a run left open.
  ~DesktopProgress() override;
  DesktopProgress(const DesktopProgress&) = delete;
  DesktopProgress& operator=(const DesktopProgress&) = delete;

  // Accessors.
  /// The open windows, the front one last.
  const std::vector<ide::CompileProgressWindow*>& windows() const { return windows_; }
  const ProgressTexts& texts() const { return texts_; }

  // ProgressWindow.
  void open(const ProgressBounds& bounds, const std::string& title) override;
  void redraw(const std::string& progressName, const std::string& progressLine) override;
  void close() override;
  /// A signal asks the program to end: the run stops at once, so that the
  /// modified texts are kept without waiting for the end of a long run.
  bool stopRequested() const override;

 private:
  tui::TGroup& owner_;
  ProgressTexts texts_;
  std::vector<ide::CompileProgressWindow*> windows_;
  /// The front window has not been painted since it was opened.
  bool firstStatePending_ = false;
};

}  // namespace quarnel
