#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ide/compile_command.h"
#include "tui/desktop.h"
#include "tui/edit_window.h"

namespace quarnel {

/// The compile commands' view of the desktop: its current window, the
/// application's message boxes, and the editor windows that show files.
class DesktopCompileHost : public CompileHost {
 public:
  /// showFile brings the file's editor window to the front, or opens one;
  /// nullptr when no window can be opened.
  using ShowFile = std::function<tui::TEditWindow*(const std::string& fileName)>;

  DesktopCompileHost(tui::TDesktop& desktop, ShowFile showFile);
  ~DesktopCompileHost() override;

  // CompileHost.
  /// An editor window (the clipboard's among them), a calculator, or none.
  CurrentWindow currentWindow() override;
  bool showFileLine(const std::string& fileName, std::uint32_t line) override;
  void showBox(const std::string& text, BoxKind kind) override;

 private:
  tui::TDesktop& desktop_;
  ShowFile showFile_;
  std::unique_ptr<CompileSource> source_;
};

/// The compile commands' view of one editor window.
std::unique_ptr<CompileSource> makeEditWindowSource(tui::TEditWindow& window);

}  // namespace quarnel
