#pragma once

#include <array>
#include <string>

namespace tui {

/// The texts of the file dialog; the defaults are the platform's English
/// ones. The title and the input label are given to each dialog.
struct FileDialogTexts {
  std::string filesLabel = "~F~iles";
  std::string openButton = "~O~pen";
  std::string okButton = "O~K~";
  std::string replaceButton = "~R~eplace";
  std::string clearButton = "~C~lear";
  std::string cancelButton = "Cancel";
  std::string helpButton = "Help";
  std::string tooManyFiles = "Too many files.";
  std::string invalidDirectory = "Invalid drive or directory.";
  std::string invalidFileName = "Invalid file name.";
  /// What the information line shows in the size column of a directory.
  std::string directory = "Directory";
  std::array<std::string, 12> months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
};

/// The texts of the change-directory dialog; the defaults are the
/// platform's English ones.
struct ChDirDialogTexts {
  std::string title = "Change Directory";
  std::string nameLabel = "Directory ~n~ame";
  std::string treeLabel = "Directory ~t~ree";
  std::string okButton = "O~K~";
  std::string chdirButton = "~C~hdir";
  std::string revertButton = "~R~evert";
  std::string helpButton = "Help";
  /// The entry at the root of the tree.
  std::string root = "Drives";
  std::string invalidDirectory = "Invalid directory.";
};

}  // namespace tui
