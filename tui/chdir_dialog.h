#pragma once

#include <cstdint>
#include <string>

#include "tui/dialog.h"
#include "tui/file_dialog_commands.h"
#include "tui/file_dialog_texts.h"

namespace tui {

class TDirListBox;
class TInputLine;

/// The change-directory dialog: a directory name field with its history,
/// the directory tree (the root, the path down to the directory shown and
/// its subdirectories) and the buttons "O~K~" (the name field's directory
/// becomes the process's current directory), "~C~hdir" (the tree moves to
/// the selected directory) and "~R~evert" (back to the directory that was
/// current when the dialog opened). The name field follows the tree's
/// selection. The texts are the platform's English ones unless others are
/// given. It carries no data.
class TChDirDialog : public TDialog {
 public:
  /// aOptions: cdHelpButton, cdNoLoadDir (else the tree is read at once).
  TChDirDialog(std::uint16_t aOptions, std::uint8_t histId,
               ChDirDialogTexts texts = ChDirDialogTexts{});

  // Accessors.
  /// The directory the tree shows: absolute, ending in "/".
  const std::string& directory() const { return directory_; }
  /// The directory that was current when the tree was first read.
  const std::string& original() const { return original_; }
  const ChDirDialogTexts& texts() const { return texts_; }
  TInputLine* dirInput() const { return dirInput_; }
  TDirListBox* dirList() const { return dirList_; }

  // Mutators.
  /// Reads the current directory into the tree and the name field.
  void SetUpDialog();
  /// Shows the tree of the directory; false, with the tree unchanged, when
  /// it cannot be read.
  bool ShowDirectory(const std::string& directory);

  // Inquiries.
  /// cmOK changes the current directory to the name field's (relative to
  /// the tree's directory); when that fails, says so and refuses.
  bool Valid(std::uint16_t command) override;
  std::size_t DataSize() override { return 0; }
  void GetData(DataRecord& /*record*/, std::size_t /*at*/) override {}
  void SetData(const DataRecord& /*record*/, std::size_t /*at*/) override {}
  using TDialog::GetData;
  using TDialog::SetData;

  // Event handlers.
  void HandleEvent(TEvent& event) override;

 private:
  ChDirDialogTexts texts_;
  std::string directory_;
  std::string original_;
  TInputLine* dirInput_ = nullptr;
  TDirListBox* dirList_ = nullptr;
};

}  // namespace tui
