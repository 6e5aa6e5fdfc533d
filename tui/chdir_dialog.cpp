#include "tui/chdir_dialog.h"

#include <unistd.h>

#include <filesystem>

#include "tui/button.h"
#include "tui/dir_list_box.h"
#include "tui/directory_reader.h"
#include "tui/directory_tree.h"
#include "tui/file_request.h"
#include "tui/history.h"
#include "tui/input_line.h"
#include "tui/label.h"
#include "tui/message_box.h"
#include "tui/scroll_bar.h"
#include "tui/text.h"

namespace tui {

TChDirDialog::TChDirDialog(std::uint16_t aOptions, std::uint8_t histId, ChDirDialogTexts texts)
    : TDialog(TRect(16, 2, 64, 20), texts.title), texts_(std::move(texts)) {
  options = static_cast<std::uint16_t>(options | ofCentered);
  // The field takes every name the system can open; it scrolls.
  dirInput_ = new TInputLine(TRect(3, 3, 30, 4), maxPathLength);
  Insert(dirInput_);
  Insert(new TLabel(TRect(2, 2, 3 + cstrLen(texts_.nameLabel), 3), texts_.nameLabel, dirInput_));
  Insert(new THistory(TRect(30, 3, 33, 4), dirInput_, histId));

  auto* scrollBar = new TScrollBar(TRect(32, 6, 33, 16));
  Insert(scrollBar);
  dirList_ = new TDirListBox(TRect(3, 6, 32, 16), scrollBar);
  Insert(dirList_);
  Insert(new TLabel(TRect(2, 5, 3 + cstrLen(texts_.treeLabel), 6), texts_.treeLabel, dirList_));

  Insert(new TButton(TRect(35, 6, 45, 8), texts_.okButton, cmOK, bfDefault));
  Insert(new TButton(TRect(35, 9, 45, 11), texts_.chdirButton, cmChangeDir, bfNormal));
  Insert(new TButton(TRect(35, 12, 45, 14), texts_.revertButton, cmRevert, bfNormal));
  if ((aOptions & cdHelpButton) != 0)
    Insert(new TButton(TRect(35, 15, 45, 17), texts_.helpButton, cmHelp, bfNormal));

  if ((aOptions & cdNoLoadDir) == 0) SetUpDialog();
  dirInput_->Select();
}

void TChDirDialog::SetUpDialog() {
  original_ = currentDirectoryPath();
  if (!ShowDirectory(original_)) {
    // An unreadable current directory still shows the path down to it.
    directory_ = original_;
    dirList_->NewTree(directoryTreeLines(original_, texts_.root, {}), currentTreeLine(original_));
    dirInput_->SetText(original_);
  }
}

bool TChDirDialog::ShowDirectory(const std::string& directory) {
  std::optional<std::vector<std::string>> subdirectories = readSubdirectories(directory);
  if (!subdirectories) return false;
  // The argument may refer to a line owned by the tree, which NewTree is about to replace, so the
  // code below uses this copy. Nothing is changed before the read has succeeded.
  directory_ = directory;
  dirList_->NewTree(directoryTreeLines(directory_, texts_.root, *subdirectories),
                    currentTreeLine(directory_));
  dirInput_->SetText(directory_);
  dirInput_->SelectAll(true);
  return true;
}

bool TChDirDialog::Valid(std::uint16_t command) {
  if (command != cmOK) return TDialog::Valid(command);
  // With the tree at "/usr/", a typed "lib" means "/usr/lib" and an empty field means "/usr/"
  // itself; an absolute path ignores the tree. Success changes the directory of the whole process,
  // even if something later keeps the dialog open.
  std::filesystem::path typed(dirInput_->data());
  std::string target = directoryPath(
      typed.is_relative() ? (std::filesystem::path(directory_) / typed).string() : typed.string());
  if (chdir(target.c_str()) != 0) {
    MessageBox(texts_.invalidDirectory, mfError | mfOKButton);
    return false;
  }
  return true;
}

void TChDirDialog::HandleEvent(TEvent& event) {
  TDialog::HandleEvent(event);
  if (event.what == evCommand) {
    switch (event.message.command) {
      case cmChangeDir: {
        const DirectoryTreeLine* line = dirList_->focusedLine();
        if (line != nullptr && !ShowDirectory(line->path))
          MessageBox(texts_.invalidDirectory, mfError | mfOKButton);
        ClearEvent(event);
        break;
      }
      case cmRevert:
        if (!ShowDirectory(original_)) MessageBox(texts_.invalidDirectory, mfError | mfOKButton);
        ClearEvent(event);
        break;
      default:
        break;
    }
  } else if (event.what == evBroadcast && event.message.command == cmDirFocused) {
    // The name field follows the tree while the tree has the focus.
    const auto* line = static_cast<const DirectoryTreeLine*>(event.message.infoPtr);
    // While the name field is selected it is left alone, so a text being typed is not overwritten.
    if (line != nullptr && !dirInput_->GetState(sfSelected)) dirInput_->SetText(line->path);
  }
}

}  // namespace tui
