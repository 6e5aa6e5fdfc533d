#include "ide/progress_window.h"

#include "tui/application.h"

namespace quarnel {
namespace ide {

ProgressView::ProgressView(const tui::TRect& bounds, const ProgressTexts& texts)
    : TView(bounds), texts_(texts) {
  growMode = tui::gfGrowHiX | tui::gfGrowHiY;
  options |= tui::ofFramed;
}

void ProgressView::Draw() {
  TView::Draw();
  // Writing is clipped to the view, which cuts long names at the frame.
  WriteStr(1, 1, "Compilation de " + texts_.progressName, 3);
  WriteStr(1, 2, texts_.progressLine, 3);
}

CompileProgressWindow::CompileProgressWindow(const tui::TRect& bounds, std::string_view title,
                                             const ProgressTexts& texts)
    : TWindow(bounds, title, tui::wnNoNumber) {
  tui::TRect inside = GetExtent();
  inside.Grow(-1, -1);
  view_ = new ProgressView(inside, texts);
  Insert(view_);
}

}  // namespace ide

DesktopProgress::DesktopProgress(tui::TGroup& owner) : owner_(owner) {}

DesktopProgress::~DesktopProgress() {
  // Only an interrupted run leaves windows open; they go without a last paint.
  while (!windows_.empty()) {
    windows_.back()->Close();
    windows_.pop_back();
  }
}

void DesktopProgress::open(const ProgressBounds& bounds, const std::string& title) {
  auto* window = new ide::CompileProgressWindow(
      tui::TRect(bounds.ax, bounds.ay, bounds.bx, bounds.by), title, texts_);
  owner_.Insert(window);
  windows_.push_back(window);
  firstStatePending_ = true;
}

void DesktopProgress::redraw(const std::string& progressName, const std::string& progressLine) {
  texts_.progressName = progressName;
  texts_.progressLine = progressLine;
  if (windows_.empty()) return;
  windows_.back()->view()->DrawView();
  tui::TProgram* application = tui::TProgram::application;
  if (application == nullptr) return;
  if (firstStatePending_) {
    // A file of a few lines would otherwise be read before the window is seen.
    firstStatePending_ = false;
    application->Redraw();
  } else {
    application->PaintIfDue();
  }
}

void DesktopProgress::close() {
  if (windows_.empty()) return;
  ide::CompileProgressWindow* window = windows_.back();
  windows_.pop_back();
  // The line count the file ended on is shown before the window goes.
  tui::TProgram* application = tui::TProgram::application;
  if (application != nullptr && window->Exposed()) application->Redraw();
  window->Close();
  firstStatePending_ = false;
}

bool DesktopProgress::stopRequested() const {
  tui::TProgram* application = tui::TProgram::application;
  return application != nullptr && application->terminal().stopRequested();
}

}  // namespace quarnel
