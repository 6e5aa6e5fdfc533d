#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tui/dialog.h"
#include "tui/file_dialog_commands.h"
#include "tui/file_dialog_texts.h"

namespace tui {

class TFileInfoPane;
class TFileList;
class TInputLine;

/// The file dialog: a name field with its history, the list of the
/// directory's matching files and subdirectories, the buttons the options
/// ask for and the information pane. Typing a directory or a wildcard and
/// confirming changes the list; confirming a file name closes the dialog
/// with the button's command, and the dialog's data is then the file's
/// full path. The texts are the platform's English ones unless others are
/// given.
///
/// Data: one std::string field, the name (in: shown in the name field, a
/// wildcard or a directory also changes the list; out: the chosen file's
/// full path).
class TFileDialog : public TDialog {
 public:
  /// aOptions: fdOpenButton, fdOKButton, fdReplaceButton, fdClearButton,
  /// fdHelpButton (in that order from the top; the first is the default),
  /// fdNoLoadDir. The current directory is listed unless fdNoLoadDir.
  TFileDialog(std::string_view wildCard, std::string_view title, std::string_view inputName,
              std::uint16_t aOptions, std::uint8_t histId,
              FileDialogTexts texts = FileDialogTexts{});

  // Accessors.
  /// The directory listed: absolute, ending in "/".
  const std::string& directory() const { return directory_; }
  const std::string& wildCard() const { return wildCard_; }
  const FileDialogTexts& texts() const { return texts_; }
  TInputLine* fileName() const { return fileName_; }
  TFileList* fileList() const { return fileList_; }
  TFileInfoPane* infoPane() const { return infoPane_; }
  /// The full path of what the name field holds, taken relative to the
  /// directory listed.
  std::string GetFileName() const;

  // Mutators.
  /// Lists the directory with the wildcard; false, with the list left as
  /// it was, when the directory cannot be read. Says "Too many files." when
  /// only part of it could be kept.
  bool ReadDirectory(std::string_view directory, std::string_view wildCard);

  // Inquiries.
  /// Anything but cmCancel acts on the name: a directory or a wildcard
  /// changes the list (false), a file name is accepted (true), anything
  /// else is refused with a message.
  bool Valid(std::uint16_t command) override;
  std::size_t DataSize() override;
  void GetData(DataRecord& record, std::size_t at) override;
  void SetData(const DataRecord& record, std::size_t at) override;
  using TDialog::GetData;
  using TDialog::SetData;

  // Methods.
  /// Runs the dialog; the message about an unreadable directory found when
  /// the dialog was made is shown first.
  std::uint16_t Execute() override;

  // Event handlers.
  void HandleEvent(TEvent& event) override;

 private:
  void ShowError(const std::string& text);

  FileDialogTexts texts_;
  std::string directory_;
  std::string wildCard_;
  std::uint16_t defaultCommand_ = cmFileOpen;
  TInputLine* fileName_ = nullptr;
  TFileList* fileList_ = nullptr;
  TFileInfoPane* infoPane_ = nullptr;
  bool unreadableAtStart_ = false;
  // The file accepted by Valid.
  std::string chosen_;
};

}  // namespace tui
