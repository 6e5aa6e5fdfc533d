#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "asm/assembly_settings.h"
#include "tui/application.h"
#include "tui/commands.h"
#include "tui/data_record.h"
#include "tui/dialog.h"
#include "tui/edit_window.h"
#include "tui/rescue_copy.h"
#include "tui/window.h"

namespace quarnel {

/// The environment's own commands.
enum IdeCommand : std::uint16_t {
  cmOpenSource = 100,
  cmNewWindow = 101,
  cmChangeDirectory = 102,
  cmShellToDos = 103,
  cmShowCalculator = 104,
  cmShowClipboard = 105,
  cmCompileWindow = 106,
  cmCompileToDisk = 107,
  cmAboutBox = 108,
  cmDescriptionBox = 109,
};

/// Editor windows the environment can open in a session ("~N~ouveau" and
/// "~O~uvrir..." together); their numbers are never used twice.
constexpr std::uint8_t maxEditorWindows = 9;

/// The commands of the editors, disabled until an editor has the focus.
tui::TCommandSet editingCommands();

/// The development environment: menu bar, status line and desktop, the
/// dispatch of the commands 100 to 109, and the settings every assembly
/// run is given.
class IdeApplication : public tui::TApplication {
 public:
  /// The start-up sequence; ends by showing the about box.
  explicit IdeApplication(tui::Terminal& terminal);

  // Accessors.
  /// compileMode and linePauseCount, handed to every assembly run.
  AssemblySettings& settings() { return settings_; }
  /// Editor windows opened since start; never decreases.
  std::uint8_t windowCount() const { return windowCount_; }
  /// The hidden window of the clipboard, or nullptr.
  tui::TEditWindow* clipWindow() const { return clipWindow_; }

  // Methods.
  tui::TMenuBar* InitMenuBar(tui::TRect r) override;
  tui::TStatusLine* InitStatusLine(tui::TRect r) override;
  void OutOfMemory() override;
  void showAboutBox();
  void showDescriptionBox();

  /// The editor window for the file (empty name: untitled), shown or
  /// hidden, inserted into the desktop; nullptr when it cannot be made.
  tui::TEditWindow* openEditorWindow(std::string_view fileName, bool visible);
  /// Runs the dialog modally on the desktop: loads data (when given) into
  /// it, reads it back unless the dialog was cancelled, destroys the dialog
  /// and returns the command that closed it (cmCancel when it could not be
  /// made).
  std::uint16_t executeDialog(tui::TDialog* dialog, tui::DataRecord* data);
  void openSource();
  /// Opens the file chosen in "Ouverture fichier" in a new window, unless
  /// the nine windows are used up (then the warning box says so).
  void openChosenFile(const std::string& fileName);
  /// The file's open editor window brought to the front, or a new window
  /// for it; nullptr when none can be opened.
  tui::TEditWindow* showFile(const std::string& fileName);
  void newWindow();
  void changeDirectory();
  void shellToDos();
  void showCalculator();
  void showClipboard();
  /// The object file a successful compile to disk wrote, else empty.
  std::string compileActiveWindow(CompileMode mode);
  /// Ctrl-F9: "Compiler sur Disque", then, when it succeeded, the object
  /// sent to the calculator on the port of QUARNEL_PORT.
  void compileAndSend();
  /// Sends the object file to the calculator with the transfer window, and
  /// shows the result in a message box.
  void sendObject(const std::string& objectName);

  /// The terminal went away or a signal came: every modified text is
  /// written to a rescue copy (beside its file, else in the user's state
  /// directory, else in the temporary directory) before the program ends.
  void InputEnded() override;
  /// Where the rescue copies went, for the report once the terminal is
  /// the user's again.
  const std::vector<tui::RescueCopy>& rescueCopies() const { return rescueCopies_; }

  // Event handlers.
  void HandleEvent(tui::TEvent& event) override;

 private:
  /// The warning that no more editor windows can be opened.
  void showWindowLimit();

  AssemblySettings settings_;
  std::uint8_t windowCount_ = 0;
  tui::TEditWindow* clipWindow_ = nullptr;
  std::vector<tui::RescueCopy> rescueCopies_;
};

}  // namespace quarnel
