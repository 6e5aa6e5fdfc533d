#pragma once

#include <cstdint>
#include <string>

#include "ide/compile_command.h"
#include "tui/desktop.h"

namespace quarnel {

/// The compile commands' view of the desktop: its current window, the
/// application's message boxes, and the editor windows that show files.
class DesktopCompileHost : public CompileHost {
 public:
  explicit DesktopCompileHost(tui::TDesktop& desktop);

  // CompileHost.
  /// None for an empty desktop and for a window that holds no editor.
  CurrentWindow currentWindow() override;
  bool showFileLine(const std::string& fileName, std::uint32_t line) override;
  void showBox(const std::string& text, BoxKind kind) override;

 private:
  tui::TDesktop& desktop_;
};

}  // namespace quarnel
