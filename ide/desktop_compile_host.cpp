#include "ide/desktop_compile_host.h"

#include <limits>
#include <utility>

#include "ide/calculator_window.h"
#include "tui/file_editor.h"
#include "tui/message_box.h"

namespace quarnel {

namespace {

class EditWindowSource final : public CompileSource {
 public:
  explicit EditWindowSource(tui::TEditWindow& window)
      : window_(window), editor_(*window.editor()) {}

  // The whole name, however long: a compile takes its file from it.
  std::string title() const override { return window_.GetTitle(std::numeric_limits<int>::max()); }
  bool hasFileName() const override {
    return !editor_.isClipboard() && !editor_.fileName().empty();
  }
  bool saveAs(std::string& savedName) override {
    if (!editor_.SaveAs()) return false;
    savedName = editor_.lastSavedName();
    return true;
  }
  bool saveFile() override { return editor_.SaveFile(); }
  bool savedOnDisk() const override { return editor_.SavedOnDisk(); }
  TextBlocks text() const override {
    const tui::TextBuffer& buffer = editor_.state().buffer();
    return {buffer.before(), buffer.after()};
  }
  void moveCursorToLine(std::uint32_t line) override {
    if (line > 0) editor_.GoToLine(line - 1);
  }
  void markErrorLine(std::uint32_t line) override {
    if (line > 0) {
      editor_.MarkLine(line - 1);
    } else {
      editor_.ClearMarkedLine();
    }
  }

 private:
  tui::TEditWindow& window_;
  tui::TFileEditor& editor_;
};

}  // namespace

std::unique_ptr<CompileSource> makeEditWindowSource(tui::TEditWindow& window) {
  return std::make_unique<EditWindowSource>(window);
}

DesktopCompileHost::DesktopCompileHost(tui::TDesktop& desktop, ShowFile showFile)
    : desktop_(desktop), showFile_(std::move(showFile)) {}

DesktopCompileHost::~DesktopCompileHost() = default;

CurrentWindow DesktopCompileHost::currentWindow() {
  CurrentWindow current;
  tui::TView* window = desktop_.current();
  if (window == nullptr) return current;
  if (dynamic_cast<CalculatorWindow*>(window) != nullptr) {
    current.kind = WindowKind::Calculator;
  } else if (auto* edit = dynamic_cast<tui::TEditWindow*>(window)) {
    // This replaces the adapter of an earlier call, so a pointer handed out before is dead from
    // here on.
    source_ = makeEditWindowSource(*edit);
    current.kind = edit->editor()->isClipboard() ? WindowKind::Clipboard : WindowKind::Editor;
    current.editor = source_.get();
  }
  return current;
}

bool DesktopCompileHost::showFileLine(const std::string& fileName, std::uint32_t line) {
  tui::TEditWindow* window = showFile_ ? showFile_(fileName) : nullptr;
  if (window == nullptr) return false;
  if (line > 0) {
    window->editor()->GoToLine(line - 1);
    window->editor()->MarkLine(line - 1);
  }
  return true;
}

void DesktopCompileHost::showBox(const std::string& text, BoxKind kind) {
  const std::uint16_t type = kind == BoxKind::Error ? tui::mfError : tui::mfInformation;
  tui::MessageBox(text, static_cast<std::uint16_t>(type | tui::mfOKButton));
}

}  // namespace quarnel
