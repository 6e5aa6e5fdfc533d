#include "tui/file_editor.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "tui/commands.h"
#include "tui/editor_dialog.h"
#include "tui/group.h"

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
      if (!SetText(bytes)) return false;
      StampFile();
      return true;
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
  if (EditorDialog(edSaveAs, args) == cmCancel || args.fileName.empty()) return false;
  const std::string previous = fileName_;
  fileName_ = fullName(args.fileName);
  const bool saved = SaveFile();
  // A text that could not be written under the new name keeps its old one,
  // so the title never names a file that does not hold it; the clipboard
  // keeps no name at all: the next save of it asks again.
  if (!saved || isClipboard()) fileName_ = saved ? std::string() : previous;
  if (owner() != nullptr) message(owner(), evBroadcast, cmUpdateTitle, this);
  return saved;
}

void TFileEditor::StampFile() {
  stamp_ = fileStamp(fileName_);
  stampedName_ = fileName_;
}

bool TFileEditor::SavedOnDisk() const {
  return !modified() && !fileName_.empty() && !isClipboard() && stampedName_ == fileName_ &&
         stamp_.exists && fileStamp(fileName_) == stamp_;
}

bool TFileEditor::SaveFile() {
  if (!fileName_.empty() && stampedName_ == fileName_ && stamp_.exists) {
    // Another program wrote the file since: its text would be lost but for
    // the backup, so the user says first.
    const FileStamp now = fileStamp(fileName_);
    if (now.exists && now != stamp_) {
      EditorDialogArgs args;
      args.fileName = fileName_;
      if (EditorDialog(edFileChanged, args) != cmYes) return false;
    }
  }
  const TextBuffer& buffer = state().buffer();
  const bool backup = (editorFlags & efBackupFiles) != 0;
  FileWriter& writer = writer_ != nullptr ? *writer_ : diskWriter();
  const SaveResult result = saveFile(fileName_, {buffer.before(), buffer.after()}, backup, writer);
  if (result != SaveResult::Saved) {
    EditorDialogArgs args;
    args.fileName = fileName_;
    EditorDialog(result == SaveResult::CreateFailed ? edCreateError : edWriteError, args);
    return false;
  }
  state().markSaved();
  lastSavedName_ = fileName_;
  if (!isClipboard()) StampFile();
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
      return Save();
    case cmNo:
      // The text stays modified: a quit that another editor cancels must
      // find it modified still, and ask again next time.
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
