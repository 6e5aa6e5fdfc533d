#include "tui/file_dialog.h"

#include "tui/button.h"
#include "tui/file_info_pane.h"
#include "tui/file_list.h"
#include "tui/file_request.h"
#include "tui/history.h"
#include "tui/input_line.h"
#include "tui/label.h"
#include "tui/message_box.h"
#include "tui/scroll_bar.h"
#include "tui/text.h"

namespace tui {

TFileDialog::TFileDialog(std::string_view wildCard, std::string_view title,
                         std::string_view inputName, std::uint16_t aOptions, std::uint8_t histId,
                         FileDialogTexts texts)
    : TDialog(TRect(15, 1, 64, 20), title), texts_(std::move(texts)), wildCard_(wildCard) {
  options = static_cast<std::uint16_t>(options | ofCentered);
  // The field takes every name the system can open; it scrolls.
  fileName_ = new TInputLine(TRect(3, 3, 31, 4), maxPathLength);
  fileName_->SetText(wildCard);
  Insert(fileName_);
  Insert(new TLabel(TRect(2, 2, 3 + cstrLen(inputName), 3), inputName, fileName_));
  Insert(new THistory(TRect(31, 3, 34, 4), fileName_, histId));

  auto* scrollBar = new TScrollBar(TRect(3, 14, 34, 15));
  Insert(scrollBar);
  fileList_ = new TFileList(TRect(3, 6, 34, 14), scrollBar);
  Insert(fileList_);
  Insert(new TLabel(TRect(2, 5, 3 + cstrLen(texts_.filesLabel), 6), texts_.filesLabel, fileList_));

  struct ButtonKind {
    std::uint16_t option;
    const std::string& title;
    std::uint16_t command;
  };
  const ButtonKind kinds[] = {
      {fdOpenButton, texts_.openButton, cmFileOpen},
      {fdOKButton, texts_.okButton, cmFileOpen},
      {fdReplaceButton, texts_.replaceButton, cmFileReplace},
      {fdClearButton, texts_.clearButton, cmFileClear},
  };
  TRect r(35, 3, 46, 5);
  std::uint8_t buttonFlags = bfDefault;
  auto addButton = [&](const std::string& text, std::uint16_t command) {
    Insert(new TButton(r, text, command, buttonFlags));
    buttonFlags = bfNormal;
    r.a.y += 3;
    r.b.y += 3;
  };
  bool first = true;
  for (const ButtonKind& kind : kinds) {
    if ((aOptions & kind.option) == 0) continue;
    if (first) defaultCommand_ = kind.command;
    first = false;
    addButton(kind.title, kind.command);
  }
  addButton(texts_.cancelButton, cmCancel);
  if ((aOptions & fdHelpButton) != 0) addButton(texts_.helpButton, cmHelp);

  infoPane_ = new TFileInfoPane(TRect(1, 16, 48, 18), texts_);
  Insert(infoPane_);

  fileName_->Select();
  directory_ = currentDirectoryPath();
  infoPane_->SetDirectory(directory_, wildCard_);
  if ((aOptions & fdNoLoadDir) == 0) unreadableAtStart_ = !ReadDirectory(directory_, wildCard_);
}

std::string TFileDialog::GetFileName() const {
  FileRequest request = resolveFileRequest(directory_, wildCard_, fileName_->data());
  switch (request.kind) {
    case FileRequestKind::chooseFile:
      return request.path;
    case FileRequestKind::listDirectory:
      return request.directory + request.wildcard;
    case FileRequestKind::invalidName:
      break;
  }
  return fileName_->data();
}

bool TFileDialog::ReadDirectory(std::string_view directory, std::string_view wildCard) {
  std::string path(directory);
  DirectoryContents contents = readDirectory(path, wildCard);
  // Returning before any member changes keeps the old directory, wildcard and list together.
  if (contents.status == DirectoryStatus::unreadable) return false;
  directory_ = std::move(path);
  // The argument may be a view of wildCard_ itself, as in the constructor's call, so a separate
  // string is made before the assignment.
  wildCard_ = std::string(wildCard);
  // The pane must know the directory before the list is filled: it joins it with the name of the
  // entry a cmFileFocused broadcast reports, and would otherwise look in the previous directory.
  infoPane_->SetDirectory(directory_, wildCard_);
  fileList_->NewEntries(std::move(contents.entries));
  if (contents.status == DirectoryStatus::tooManyFiles)
    MessageBox(texts_.tooManyFiles, mfWarning | mfOKButton);
  return true;
}

void TFileDialog::ShowError(const std::string& text) { MessageBox(text, mfError | mfOKButton); }

bool TFileDialog::Valid(std::uint16_t command) {
  // cmValid does not confirm a name, so the field is not resolved for it.
  if (command == cmValid) return TDialog::Valid(command);
  if (command == cmCancel) return true;
  FileRequest request = resolveFileRequest(directory_, wildCard_, fileName_->data());
  switch (request.kind) {
    case FileRequestKind::listDirectory:
      // Even a successful listing ends in false, as no file has been chosen yet.
      if (!ReadDirectory(request.directory, request.wildcard)) {
        ShowError(texts_.invalidDirectory);
      } else if (fileName_->GetState(sfSelected)) {
        // Ready for the next name; from the list, the list keeps the focus.
        fileName_->SetText(wildCard_);
        fileName_->SelectAll(true);
      }
      return false;
    case FileRequestKind::chooseFile:
      // Kept so that GetData returns the path as it was resolved here, whatever the name field
      // holds later.
      chosen_ = request.path;
      return true;
    case FileRequestKind::invalidName:
      ShowError(texts_.invalidFileName);
      return false;
  }
  return false;
}

std::size_t TFileDialog::DataSize() { return 1; }

void TFileDialog::GetData(DataRecord& record, std::size_t at) {
  // An index past the end of the record is ignored, as in SetData.
  if (at >= record.size()) return;
  record[at] = chosen_.empty() ? GetFileName() : chosen_;
}

void TFileDialog::SetData(const DataRecord& record, std::size_t at) {
  if (at >= record.size() || !std::holds_alternative<std::string>(record[at])) return;
  // Otherwise GetData would go on returning the file accepted in an earlier run instead of the new
  // name.
  chosen_.clear();
  fileName_->SetData(record, at);
  FileRequest request = resolveFileRequest(directory_, wildCard_, fileName_->data());
  if (request.kind == FileRequestKind::listDirectory &&
      (request.directory != directory_ || request.wildcard != wildCard_)) {
    // Read only if the directory or wildcard differs from the current one. The result replaces the
    // constructor's, so Execute reports on the latest directory tried.
    unreadableAtStart_ = !ReadDirectory(request.directory, request.wildcard);
  }
}

std::uint16_t TFileDialog::Execute() {
  if (unreadableAtStart_) ShowError(texts_.invalidDirectory);
  // Cleared so that running the dialog again does not repeat the message.
  unreadableAtStart_ = false;
  return TDialog::Execute();
}

void TFileDialog::HandleEvent(TEvent& event) {
  TDialog::HandleEvent(event);
  if (event.what == evCommand) {
    std::uint16_t command = event.message.command;
    // The base class has handled the event first; a command it has cleared no longer matches here.
    if ((command == cmFileOpen || command == cmFileReplace || command == cmFileClear) &&
        GetState(sfModal)) {
      EndModal(command);
      ClearEvent(event);
    }
  } else if (event.what == evBroadcast) {
    if (event.message.command == cmFileDoubleClicked) {
      // Queued as a command instead of ending the dialog here, so a double click takes the same
      // way as the default button.
      PutEvent(makeMessageEvent(evCommand, defaultCommand_));
      ClearEvent(event);
    } else if (event.message.command == cmFileFocused && !fileName_->GetState(sfSelected)) {
      // The name field follows the list while the list has the focus; a
      // directory keeps the wildcard, so that confirming it lists it.
      const auto* entry = static_cast<const DirectoryEntry*>(event.message.infoPtr);
      if (entry != nullptr)
        fileName_->SetText(entry->isDirectory ? entry->name + "/" + wildCard_ : entry->name);
    }
  }
}

}  // namespace tui
