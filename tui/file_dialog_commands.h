#pragma once

#include <cstdint>

namespace tui {

/// Commands and broadcasts of the file and change-directory dialogs.
enum FileDialogCommand : std::uint16_t {
  cmFileOpen = 1001,     ///< "~O~pen" and "O~K~" of the file dialog
  cmFileReplace = 1002,  ///< "~R~eplace"
  cmFileClear = 1003,    ///< "~C~lear"
  cmChangeDir = 1005,    ///< "~C~hdir" of the change-directory dialog
  cmRevert = 1006,       ///< "~R~evert"
  /// Broadcast by a file list when its focused entry changes; infoPtr is
  /// the entry (a const DirectoryEntry*), or nullptr for an empty list.
  cmFileFocused = 1010,
  /// Broadcast by a file list when an entry is chosen (double click, Enter).
  cmFileDoubleClicked = 1011,
  /// Broadcast by a directory tree when its focused line changes; infoPtr
  /// is the line (a const DirectoryTreeLine*).
  cmDirFocused = 1012,
};

/// The options of the file dialog: which buttons it has.
enum FileDialogOption : std::uint16_t {
  fdOKButton = 0x0001,
  fdOpenButton = 0x0002,
  fdReplaceButton = 0x0004,
  fdClearButton = 0x0008,
  fdHelpButton = 0x0010,
  /// The directory is not read when the dialog is made.
  fdNoLoadDir = 0x0100,
};

/// The options of the change-directory dialog.
enum ChDirDialogOption : std::uint16_t {
  cdNormal = 0x0000,
  /// The directory tree is not read when the dialog is made.
  cdNoLoadDir = 0x0001,
  cdHelpButton = 0x0002,
};

}  // namespace tui
