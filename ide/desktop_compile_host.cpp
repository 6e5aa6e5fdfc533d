#include "ide/desktop_compile_host.h"

#include "ide/calculator_window.h"
#include "tui/message_box.h"

namespace quarnel {

DesktopCompileHost::DesktopCompileHost(tui::TDesktop& desktop) : desktop_(desktop) {}

CurrentWindow DesktopCompileHost::currentWindow() {
  CurrentWindow current;
  tui::TView* window = desktop_.current();
  if (window != nullptr && dynamic_cast<CalculatorWindow*>(window) != nullptr)
    current.kind = WindowKind::Calculator;
  return current;
}

bool DesktopCompileHost::showFileLine(const std::string& /*fileName*/, std::uint32_t /*line*/) {
  // No window of this desktop shows a file, so none can take the cursor.
  return false;
}

void DesktopCompileHost::showBox(const std::string& text, BoxKind kind) {
  const std::uint16_t type = kind == BoxKind::Error ? tui::mfError : tui::mfInformation;
  tui::MessageBox(text, static_cast<std::uint16_t>(type | tui::mfOKButton));
}

}  // namespace quarnel
