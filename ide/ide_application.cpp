#include "ide/ide_application.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <new>
#include <thread>

#include "asm/object_output.h"
#include "ide/calculator_window.h"
#include "ide/compile_command.h"
#include "ide/desktop_compile_host.h"
#include "ide/french_dialog_texts.h"
#include "ide/message_box_sink.h"
#include "ide/object_transfer.h"
#include "ide/progress_window.h"
#include "ide/syntax_colourer.h"
#include "ide/transfer_window.h"
#include "link/calculator_files.h"
#include "link/serial_port.h"
#include "tui/chdir_dialog.h"
#include "tui/desktop.h"
#include "tui/editor_dialog.h"
#include "tui/file_dialog.h"
#include "tui/file_editor.h"
#include "tui/menu_bar.h"
#include "tui/message_box.h"
#include "tui/status_line.h"

namespace quarnel {

using namespace tui;

TCommandSet editingCommands() { return editorCommands(); }

IdeApplication::IdeApplication(Terminal& terminal) : TApplication(terminal) {
  windowCount_ = 0;
  settings_.linePauseCount = defaultLinePauseCount;
  // A FIFO would hold the whole program up, a terminal would read the keys
  // typed to the program as source.
  settings_.regularFilesOnly = true;
  // There is no heap limit to set: the editors' buffers come from the free store.
  Init();
  EditorDialog = StdEditorDialog;
  DisableCommands(editingCommands());
  clipWindow_ = openEditorWindow("", false);
  if (clipWindow_ != nullptr) {
    TEditor::clipboard = clipWindow_->editor();
    TEditor::clipboard->canUndo = false;
  }
  showAboutBox();
}

TMenuBar* IdeApplication::InitMenuBar(TRect r) {
  // The bar takes just the top row: with a.y at 0, b.y becomes 1, the row after the last one
  // covered.
  r.b.y = r.a.y + 1;
  TMenu menu;
  menu.items = {
      subMenu("~F~ichier", hcNoContext,
              {
                  menuItem("~N~ouveau", cmNewWindow, kbNoKey),
                  menuItem("~O~uvrir...", cmOpenSource, kbF3, hcNoContext, "F3"),
                  menuItem("~S~auver", cmSave, kbF2, hcNoContext, "F2"),
                  menuItem("S~a~uver dans...", cmSaveAs, kbNoKey),
                  newLine(),
                  menuItem("~C~hanger rép...", cmChangeDirectory, kbNoKey),
                  menuItem("accès au ~D~OS", cmShellToDos, kbNoKey),
                  menuItem("~Q~uitter", cmQuit, kbAltX, hcNoContext, "Alt-X"),
                  newLine(),
                  menuItem("A ~p~ropos de...", cmAboutBox, kbCtrlF1, hcNoContext, "Ctrl-F1"),
              }),
      subMenu("~E~dition", hcNoContext,
              {
                  menuItem("~A~nnuler", cmUndo, kbNoKey),
                  newLine(),
                  menuItem("~C~ouper", cmCut, kbShiftDel, hcNoContext, "Shift-Del"),
                  menuItem("Co~p~ier", cmCopy, kbCtrlIns, hcNoContext, "Ctrl-Ins"),
                  menuItem("C~o~ller", cmPaste, kbShiftIns, hcNoContext, "Shift-Ins"),
                  menuItem("~M~ontrer Presse-papier", cmShowClipboard, kbNoKey),
                  newLine(),
                  menuItem("~E~ffacer", cmClear, kbCtrlDel, hcNoContext, "Ctrl-Del"),
              }),
      subMenu("~R~echerche", hcNoContext,
              {
                  menuItem("~C~hercher...", cmFind, kbNoKey),
                  menuItem("~R~emplacer...", cmReplace, kbNoKey),
                  menuItem("~S~uivant", cmSearchAgain, kbNoKey),
              }),
      subMenu("~V~isuel", hcNoContext,
              {
                  menuItem("~R~etaille/Bouge", cmResize, kbCtrlF5, hcNoContext, "Ctrl-F5"),
                  menuItem("~Z~oom", cmZoom, kbF5, hcNoContext, "F5"),
                  menuItem("~M~osaïque", cmTile, kbNoKey),
                  menuItem("~C~ascade", cmCascade, kbNoKey),
                  menuItem("~S~uivante", cmNext, kbF6, hcNoContext, "F6"),
                  menuItem("~P~récédente", cmPrev, kbShiftF6, hcNoContext, "Shift-F6"),
                  menuItem("~F~ermer", cmClose, kbAltF3, hcNoContext, "Alt-F3"),
                  newLine(),
                  menuItem("Ca~l~culette", cmShowCalculator, kbNoKey),
              }),
      subMenu("~C~ompilation", hcNoContext,
              {
                  menuItem("~C~ompiler", cmCompileWindow, kbNoKey),
                  menuItem("Compiler sur ~D~isque", cmCompileToDisk, kbNoKey),
              }),
      subMenu("~A~ide", hcNoContext,
              {
                  menuItem("~D~escription", cmDescriptionBox, kbF7, hcNoContext, "F7"),
              }),
  };
  return new TMenuBar(r, std::move(menu));
}

TStatusLine* IdeApplication::InitStatusLine(TRect r) {
  // The line takes just the bottom row: with b.y at 25, a.y becomes 24.
  r.a.y = r.b.y - 1;
  TStatusDef def;
  // The range spans every 16-bit help context, so this one definition serves them all.
  def.min = 0;
  def.max = 0xFFFF;
  def.items = {
      {"~F2~ Sauver", kbF2, cmSave},
      {"~F3~ Ouvrir", kbF3, cmOpenSource},
      {"~Alt-F3~ Fermer", kbAltF3, cmClose},
      {"~F5~ Zoom", kbF5, cmZoom},
      {"~F6~ Suivante", kbF6, cmNext},
      {"~F10~ Menu", kbF10, cmMenu},
      {"", kbCtrlF5, cmResize},
  };
  return new TStatusLine(r, {def});
}

void IdeApplication::OutOfMemory() {
  MessageBox("Mémoire insuffisante pour cette opération.", mfError | mfOKButton);
}

void IdeApplication::showAboutBox() {
  // The box is 36 columns wide and centred on column 40, the middle of an 80-column screen: (22 +
  // 58) / 2 = 40.
  MessageBoxRect(TRect(22, 5, 58, 18), "           QUARNEL\r\r         Version 1.03ß",
                 mfInformation | mfOKButton);
}

void IdeApplication::showDescriptionBox() {
  MessageBoxRect(
      TRect(14, 7, 66, 18),
      "Ce programme est une version temporaire de l'assembleur QUARNEL, assembleur pour HP48 "
      "G(X) sur PC. Ses commandes sont celles utilisees dans \"TALMIRENDE\".\r"
      "ATTENTION ceci n'est qu'une version de test...",
      mfInformation | mfOKButton);
}

TEditWindow* IdeApplication::openEditorWindow(std::string_view fileName, bool visible) {
  // The name is taken whole: cut, it would name another file, or none.
  const std::string name(fileName);
  TEditWindow* window = nullptr;
  try {
    window = new TEditWindow(deskTop()->GetExtent(), name, static_cast<short>(windowCount_));
  } catch (const std::bad_alloc&) {
    window = nullptr;
  }
  window = static_cast<TEditWindow*>(ValidView(window));
  if (window == nullptr) return nullptr;
  window->editor()->SetLineColourer(std::make_unique<SyntaxColourer>());
  if (!visible) window->Hide();
  deskTop()->Insert(window);
  return window;
}

void IdeApplication::showWindowLimit() {
  MessageBox("              IMPOSSIBLE\rLe Maximum de fenetres ouvertes est atteint",
             mfWarning | mfOKButton);
}

void IdeApplication::openChosenFile(const std::string& fileName) {
  // Our choice at the limit: say so, as "Nouveau" does, rather than nothing.
  if (windowCount_ >= maxEditorWindows) {
    showWindowLimit();
    return;
  }
  // The count goes up even if the opening then fails.
  ++windowCount_;
  openEditorWindow(fileName, true);
}

TEditWindow* IdeApplication::showFile(const std::string& fileName) {
  for (TView* view : deskTop()->subviews()) {
    auto* window = dynamic_cast<TEditWindow*>(view);
    // The clipboard and untitled windows stand for no file on disk, so they are left out of the
    // search.
    if (window == nullptr || window == clipWindow_ || window->editor()->fileName().empty())
      continue;
    if (sameFile(window->editor()->fileName(), fileName)) {
      window->Show();
      window->Select();
      return window;
    }
  }
  // At the limit this returns quietly, without the warning box; the compile host then reports
  // false and the cursor of the compiled window is not moved.
  if (windowCount_ >= maxEditorWindows) return nullptr;
  ++windowCount_;
  return openEditorWindow(fileName, true);
}

std::uint16_t IdeApplication::executeDialog(TDialog* dialog, DataRecord* data) {
  // This application's ValidView, then the dialog modal on the desktop.
  return execDialog(dialog, data);
}

void IdeApplication::openSource() {
  // The record goes in holding the file pattern and comes back holding the chosen name, in the
  // same string slot.
  DataRecord data{std::string("*.asm*")};
  auto* dialog = new TFileDialog("*.asm*", "Ouverture fichier", "~N~om", fdOpenButton, 100,
                                 frenchFileDialogTexts());
  // cmCancel also stands for a dialog that could not be made; in both cases the record still holds
  // the pattern, which must not be opened as a file.
  if (executeDialog(dialog, &data) == cmCancel) return;
  openChosenFile(std::get<std::string>(data[0]));
}

void IdeApplication::newWindow() {
  // The count never goes down, so after nine openings this refuses even when some of those windows
  // have been closed.
  if (windowCount_ >= maxEditorWindows) {
    showWindowLimit();
    return;
  }
  ++windowCount_;
  openEditorWindow("", true);
}

void IdeApplication::changeDirectory() {
  // The dialog itself makes the chosen directory current.
  executeDialog(new TChDirDialog(cdNormal, 0, frenchChDirDialogTexts()), nullptr);
}

void IdeApplication::shellToDos() { DosShell(); }

void IdeApplication::showCalculator() {
  // Modeless, and not counted among the editor windows.
  if (TView* calculator = ValidView(new CalculatorWindow)) deskTop()->Insert(calculator);
}

void IdeApplication::showClipboard() {
  // The window is missing when it could not be made at start-up.
  if (clipWindow_ == nullptr) return;
  clipWindow_->Select();
  clipWindow_->Show();
}

void IdeApplication::InputEnded() {
  for (TView* view : deskTop()->subviews()) {
    auto* window = dynamic_cast<TEditWindow*>(view);
    if (window == nullptr || window == clipWindow_ || !window->editor()->modified()) continue;
    const TextBuffer& text = window->editor()->state().buffer();
    rescueCopies_.push_back(
        writeRescueCopy(window->editor()->fileName(), {text.before(), text.after()}));
  }
}

std::string IdeApplication::compileActiveWindow(CompileMode mode) {
  DesktopCompileHost host(*deskTop(), [this](const std::string& name) { return showFile(name); });
  MessageBoxSink messages;
  DesktopProgress progress(*deskTop());
  return quarnel::compileActiveWindow(
      mode, host, settings_,
      [&](const std::string& sourceName, const std::string& objectName,
          const AssemblySettings& settings) {
        return runWithFirstError(sourceName, objectName, settings, messages, progress);
      });
}

void IdeApplication::compileAndSend() {
  const std::string objectName = compileActiveWindow(CompileMode::CompileToDisk);
  if (!objectName.empty()) sendObject(objectName);
}

void IdeApplication::sendObject(const std::string& objectName) {
  const std::size_t slash = objectName.find_last_of('/');
  const std::string shownName =
      slash == std::string::npos ? objectName : objectName.substr(slash + 1);
  link::OutgoingFile file;
  file.name = link::calculatorNameFor(objectName);
  if (const std::string problem = link::calculatorNameProblem(file.name); !problem.empty()) {
    MessageBox("La calculatrice ne peut pas prendre le nom " + file.name + "\r" + problem,
               mfError | mfOKButton);
    return;
  }
  std::ifstream in(objectName, std::ios::binary);
  file.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) {
    MessageBox("Impossible de lire " + shownName, mfError | mfOKButton);
    return;
  }
  const char* variable = std::getenv("QUARNEL_PORT");
  const std::string port = variable != nullptr && *variable != '\0' ? variable : "/dev/ttyUSB0";
  link::SerialPort line;
  std::string reason;
  if (!line.open(port, 9600, reason)) {
    MessageBox(portProblemText(port, line.problem(), reason), mfError | mfOKButton);
    return;
  }
  link::SessionOptions sessionOptions;
  if (const char* seconds = std::getenv("QUARNEL_LINK_TIMEOUT")) {
    const int value = std::atoi(seconds);
    if (value >= 1 && value <= 60) sessionOptions.timeoutSeconds = value;
  }
  const std::uint64_t bytes = file.bytes.size();
  link::Result result;
  {
    ObjectTransfer transfer(line, std::move(file), sessionOptions);
    auto* window = new ide::TransferWindow(shownName, transfer);
    if (ValidView(window) != nullptr) {
      deskTop()->ExecView(window);
      destroy(window);
    }
    // A window that could not be shown leaves nothing to wait with: the
    // transfer is cancelled as it goes out of scope.
    if (!transfer.finished()) transfer.cancel();
    while (!transfer.finished()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    result = transfer.result();
  }
  line.close();
  MessageBox(transferResultText(shownName, bytes, result),
             (result.ok() || result.failure == link::Failure::Cancelled ? mfInformation : mfError) |
                 mfOKButton);
}

void IdeApplication::HandleEvent(TEvent& event) {
  TApplication::HandleEvent(event);
  // Ctrl-F9 has no menu item or status line entry of its own.
  if (event.what == evKeyDown && event.keyDown.keyCode == kbCtrlF9) {
    ClearEvent(event);
    compileAndSend();
    return;
  }
  if (event.what != evCommand) return;
  switch (event.message.command) {
    case cmOpenSource:
      openSource();
      break;
    case cmNewWindow:
      newWindow();
      break;
    case cmChangeDirectory:
      changeDirectory();
      break;
    case cmShellToDos:
      shellToDos();
      break;
    case cmShowCalculator:
      showCalculator();
      break;
    case cmShowClipboard:
      showClipboard();
      break;
    case cmCompileWindow:
      compileActiveWindow(CompileMode::CompileWindow);
      break;
    case cmCompileToDisk:
      compileActiveWindow(CompileMode::CompileToDisk);
      break;
    case cmAboutBox:
      showAboutBox();
      break;
    case cmDescriptionBox:
      showDescriptionBox();
      break;
    default:
      return;
  }
  ClearEvent(event);
}

}  // namespace quarnel
