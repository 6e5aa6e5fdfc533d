#include "tui/editor_dialog.h"

#include "tui/application.h"
#include "tui/commands.h"
#include "tui/data_record.h"
#include "tui/desktop.h"
#include "tui/dialog.h"
#include "tui/file_dialog.h"
#include "tui/find_dialog.h"
#include "tui/message_box.h"

namespace tui {

TEditorDialog EditorDialog = defEditorDialog;

std::uint16_t defEditorDialog(EditorDialogKind /*kind*/, EditorDialogArgs& /*args*/) {
  return cmCancel;
}

namespace {

/// The history list of the names typed into "Save file as".
constexpr std::uint16_t saveAsHistory = 101;

/// The replace question goes in the half of the desktop that does not hold
/// the found text, so the user sees what would be replaced.
std::uint16_t askReplace(const TPoint& cursor) {
  TProgram* app = TProgram::application;
  // With no application or desktop there is nothing to place the box on, so the question counts as
  // cancelled.
  if (app == nullptr || app->deskTop() == nullptr) return cmCancel;
  TDesktop* desk = app->deskTop();
  constexpr int width = 40;
  constexpr int height = 7;
  TRect r(0, 1, width, 1 + height);
  r.Move((desk->size().x - width) / 2, 0);
  TPoint bottom = desk->MakeGlobal(r.b);
  // Both sides are screen coordinates. On an 80 by 23 desktop whose top is at screen row 1, the
  // box starts as rows 1 to 7 and bottom.y is 9; a cursor at row 10 or above moves it down by 23 -
  // 8 - 2 = 13, to rows 14 to 20.
  if (cursor.y <= bottom.y + 1) r.Move(0, desk->size().y - r.b.y - 2);
  TRect global(desk->MakeGlobal(r.a), desk->MakeGlobal(r.b));
  return MessageBoxRect(global, "Replace this occurence?", mfYesNoCancel | mfInformation);
}

/// "Save file as": the platform's English file dialog; the chosen full name
/// goes back in fileName.
std::uint16_t askFileName(std::string& fileName) {
  DataRecord data{std::string("*.*")};
  const std::uint16_t result = execDialog(
      new TFileDialog("*.*", "Save file as", "~N~ame", fdOKButton, saveAsHistory), &data);
  if (result == cmCancel) return cmCancel;
  // Reached only after the cancel check, so a cancelled dialog leaves the caller's name untouched.
  fileName = std::get<std::string>(data[0]);
  return result;
}

}  // namespace

std::uint16_t StdEditorDialog(EditorDialogKind kind, EditorDialogArgs& args) {
  switch (kind) {
    case edOutOfMemory:
      return MessageBox("Not enough memory for this operation.", mfError | mfOKButton);
    case edReadError:
      return MessageBox("Error reading file " + args.fileName + ".", mfError | mfOKButton);
    case edWriteError:
      return MessageBox("Error writing file " + args.fileName + ".", mfError | mfOKButton);
    case edCreateError:
      return MessageBox("Error creating file " + args.fileName + ".", mfError | mfOKButton);
    case edSaveModify:
      return MessageBox(args.fileName + " has been modified. Save?", mfInformation | mfYesNoCancel);
    case edFileChanged:
      return MessageBox(args.fileName + " has been modified on disk. Overwrite?",
                        mfInformation | mfYesButton | mfNoButton);
    case edSaveUntitled:
      return MessageBox("Save untitled file?", mfInformation | mfYesNoCancel);
    case edSearchFailed:
      return MessageBox("Search string not found.", mfError | mfOKButton);
    case edReplacePrompt:
      return askReplace(args.cursor);
    case edFind: {
      DataRecord record = findDialogRecord(args);
      const std::uint16_t result = execDialog(createFindDialog(), &record);
      if (result != cmCancel) readFindDialogRecord(record, args);
      return result;
    }
    case edReplace: {
      DataRecord record = replaceDialogRecord(args);
      const std::uint16_t result = execDialog(createReplaceDialog(), &record);
      if (result != cmCancel) readReplaceDialogRecord(record, args);
      return result;
    }
    case edSaveAs:
      return askFileName(args.fileName);
  }
  return cmCancel;
}

}  // namespace tui
