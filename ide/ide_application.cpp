#include "ide/ide_application.h"

#include <memory>

#include "ide/calculator_window.h"
#include "ide/compile_command.h"
#include "ide/desktop_compile_host.h"
#include "ide/french_dialog_texts.h"
#include "ide/message_box_sink.h"
#include "ide/progress_window.h"
#include "tui/chdir_dialog.h"
#include "tui/desktop.h"
#include "tui/file_dialog.h"
#include "tui/menu_bar.h"
#include "tui/message_box.h"
#include "tui/status_line.h"

namespace quarnel {

using namespace tui;

TCommandSet editingCommands() {
  return TCommandSet{cmCut, cmCopy, cmPaste, cmUndo, cmClear, cmSave, cmSaveAs, cmFind, cmReplace, cmSearchAgain};
}

IdeApplication::IdeApplication(Terminal& terminal) : TApplication(terminal) {
  windowCount_ = 0;
  settings_.linePauseCount = defaultLinePauseCount;
  // There is no heap limit to set: the editors' buffers come from the free store.
  Init();
  // The editors' question and error dialogs come with the editor work.
  DisableCommands(editingCommands());
  clipWindow_ = openEditorWindow("", false);
  // Making the clip window's editor the clipboard comes with the editor work.
  showAboutBox();
}

TMenuBar* IdeApplication::InitMenuBar(TRect r) {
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
  r.a.y = r.b.y - 1;
  TStatusDef def;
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
  MessageBoxRect(TRect(22, 5, 58, 18), "           QUARNEL\r\r         Version 1.03ß", mfInformation | mfOKButton);
}

void IdeApplication::showDescriptionBox() {
  MessageBoxRect(TRect(14, 7, 66, 18),
                 "Ce programme est une version temporaire de l'assembleur QUARNEL, assembleur pour HP48 "
                 "G(X) sur PC. Ses commandes sont celles utilisees dans \"TALMIRENDE\".\r"
                 "ATTENTION ceci n'est qu'une version de test...",
                 mfInformation | mfOKButton);
}

TWindow* IdeApplication::openEditorWindow(std::string_view /*fileName*/, bool /*visible*/) {
  // The editor window comes with the editor work; until then there is none.
  return nullptr;
}

std::uint16_t IdeApplication::executeDialog(TDialog* dialog, DataRecord* data) {
  if (ValidView(dialog) == nullptr) return cmCancel;
  // Destroyed however the modal loop ends, an exception included.
  std::unique_ptr<TDialog, void (*)(TDialog*)> owned(dialog, [](TDialog* d) { destroy(d); });
  if (data != nullptr) dialog->SetData(*data);
  std::uint16_t result = deskTop()->ExecView(dialog);
  if (result != cmCancel && data != nullptr) dialog->GetData(*data);
  return result;
}

// The command operations below come with the editor, compile and calculator work.

void IdeApplication::openSource() {
  DataRecord data{std::string("*.asm*")};
  auto* dialog = new TFileDialog("*.asm*", "Ouverture fichier", "~N~om", fdOpenButton, 100,
                                 frenchFileDialogTexts());
  if (executeDialog(dialog, &data) == cmCancel) return;
  // At the limit the chosen file is not opened, and nothing is said.
  if (windowCount_ >= 9) return;
  ++windowCount_;
  openEditorWindow(std::get<std::string>(data[0]), true);
}

void IdeApplication::newWindow() {}  // the untitled editor window comes with the editor work

void IdeApplication::changeDirectory() {
  // The dialog itself makes the chosen directory current.
  executeDialog(new TChDirDialog(cdNormal, 0, frenchChDirDialogTexts()), nullptr);
}

void IdeApplication::shellToDos() {}  // the shell comes with the editor work

void IdeApplication::showCalculator() {
  // Modeless, and not counted among the editor windows.
  if (TView* calculator = ValidView(new CalculatorWindow)) deskTop()->Insert(calculator);
}

void IdeApplication::showClipboard() {}  // showing the clipboard comes with the editor work

void IdeApplication::compileActiveWindow(CompileMode mode) {
  DesktopCompileHost host(*deskTop());
  MessageBoxSink messages;
  DesktopProgress progress(*deskTop());
  quarnel::compileActiveWindow(mode, host, settings_,
                               [&](const std::string& sourceName, const std::string& objectName,
                                   const AssemblySettings& settings) {
                                 return runWithFirstError(sourceName, objectName, settings,
                                                          messages, progress);
                               });
}

void IdeApplication::HandleEvent(TEvent& event) {
  TApplication::HandleEvent(event);
  if (event.what != evCommand) return;
  switch (event.message.command) {
    case cmOpenSource: openSource(); break;
    case cmNewWindow: newWindow(); break;
    case cmChangeDirectory: changeDirectory(); break;
    case cmShellToDos: shellToDos(); break;
    case cmShowCalculator: showCalculator(); break;
    case cmShowClipboard: showClipboard(); break;
    case cmCompileWindow: compileActiveWindow(CompileMode::CompileWindow); break;
    case cmCompileToDisk: compileActiveWindow(CompileMode::CompileToDisk); break;
    case cmAboutBox: showAboutBox(); break;
    case cmDescriptionBox: showDescriptionBox(); break;
    default: return;
  }
  ClearEvent(event);
}

}  // namespace quarnel
