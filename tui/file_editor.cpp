/*
 * Ties an editor's text to a named file: loading, saving, and the question asked before modified
 * text is closed. Save picks SaveAs or SaveFile by whether there is a name, and SaveAs itself ends
 * in SaveFile, so all writing passes through that one method. The name is kept in absolute form,
 * and the modified state is cleared only after a successful write or when the user drops the
 * changes.
 */
#include "tui/file_editor.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "tui/commands.h"
#include "tui/editor_dialog.h"

namespace tui {

namespace {

/// The full name of a file, as titles and saves use it.
std::string fullName(const std::string& name) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(name, ec);
  // If no absolute form can be made, the name is used as given. The normal form is worked out from
  // the text alone: "a/../b.txt" in "/home" becomes "/home/b.txt".
  return ec ? name : p.lexically_normal().string();
}

FileWriter& diskWriter() {
  // Made on first use and shared by the editors that have no writer of their own.
  static FileWriter disk;
  return disk;
}

}  // namespace

TFileEditor::TFileEditor(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                         TIndicator* indicator, std::string fileName)
    : TEditor(bounds, hScrollBar, vScrollBar, indicator), fileName_(std::move(fileName)) {
  if (!fileName_.empty()) {
    // Made absolute before loading, so that a later change of the current directory does not
    // redirect a save.
    fileName_ = fullName(fileName_);
    isValid = LoadFile();
  }
}

bool TFileEditor::LoadFile() {
  std::string bytes;
  EditorDialogArgs args;
  args.fileName = fileName_;
  switch (loadFile(fileName_, bytes)) {
    case LoadResult::Loaded:
      // The text can still be refused here, and then the load counts as failed.
      return SetText(bytes);
    case LoadResult::OutOfMemory:
      EditorDialog(edOutOfMemory, args);
      return false;
    case LoadResult::ReadFailed:
      break;
  }
  EditorDialog(edReadError, args);
  return false;
}

bool TFileEditor::Save() { return fileName_.empty() ? SaveAs() : SaveFile(); }

bool TFileEditor::SaveAs() {
  EditorDialogArgs args;
  args.fileName = fileName_;
  // args.fileName carries the current name in and the answer out; cancelling or an empty answer
  // leaves fileName_ untouched.
  if (EditorDialog(edSaveAs, args) == cmCancel || args.fileName.empty()) return false;
  fileName_ = fullName(args.fileName);
  if (owner() != nullptr) message(reinterpret_cast<TView*>(owner()), evBroadcast, cmUpdateTitle, this);
  // The result is held because a clipboard's name is cleared before returning; SaveFile has by
  // then copied it to lastSavedName_.
  const bool saved = SaveFile();
  // The clipboard keeps no name: the next save of it asks again.
  if (isClipboard()) fileName_.clear();
  return saved;
}

bool TFileEditor::SaveFile() {
  const TextBuffer& buffer = state().buffer();
  const bool backup = (editorFlags & efBackupFiles) != 0;
  FileWriter& writer = writer_ != nullptr ? *writer_ : diskWriter();
  // The text is handed over in two pieces, before() and after(), which are written one after the
  // other in this order.
  const SaveResult result = saveFile(fileName_, {buffer.before(), buffer.after()}, backup, writer);
  if (result != SaveResult::Saved) {
    EditorDialogArgs args;
    args.fileName = fileName_;
    EditorDialog(result == SaveResult::CreateFailed ? edCreateError : edWriteError, args);
    // markSaved is not reached, so the text still counts as modified and closing asks again.
    return false;
  }
  state().markSaved();
  lastSavedName_ = fileName_;
  Update(false);
  return true;
}

bool TFileEditor::Valid(std::uint16_t command) {
  if (command == cmValid) return isValid;
  if (command != cmClose && command != cmQuit) return true;
  if (!modified() || isClipboard()) return true;
  EditorDialogArgs args;
  args.fileName = fileName_;
  switch (EditorDialog(fileName_.empty() ? edSaveUntitled : edSaveModify, args)) {
    case cmYes:
      // A failed or cancelled save gives false, which keeps the window and its text.
      return Save();
    case cmNo:
      // The user chose to drop the changes: do not ask again.
      state().markSaved();
      Update(false);
      return true;
    default:
      return false;
  }
}

void TFileEditor::UpdateCommands() {
  TEditor::UpdateCommands();
  if (GetState(sfActive) && GetState(sfFocused)) EnableCommands({cmSave, cmSaveAs});
}

void TFileEditor::HandleEvent(TEvent& event) {
  TEditor::HandleEvent(event);
  // Tested after the base class has run, since it may have used up the event.
  if (event.what != evCommand) return;
  switch (event.message.command) {
    case cmSave:
      Save();
      // Cleared even if the save failed: the command has been dealt with and SaveFile has shown
      // the error.
      ClearEvent(event);
      break;
    case cmSaveAs:
      SaveAs();
      ClearEvent(event);
      break;
    default:
      break;
  }
}

}  // namespace tui
