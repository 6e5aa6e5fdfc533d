#pragma once

#include <vector>

#include "tui/directory_tree.h"
#include "tui/list_box.h"

namespace tui {

/// The change-directory dialog's tree. The line of the directory shown is
/// drawn as selected; each change of the focused line is broadcast to the
/// owner as cmDirFocused; choosing a line (double click, Space, Enter)
/// issues cmChangeDir.
class TDirListBox : public TListBox {
 public:
  TDirListBox(const TRect& bounds, TScrollBar* vScrollBar);

  // Accessors.
  const std::vector<DirectoryTreeLine>& lines() const { return lines_; }
  /// The focused line, or nullptr when there is none.
  const DirectoryTreeLine* focusedLine() const;
  /// The line of the directory shown.
  int current() const { return current_; }

  // Mutators.
  /// Shows the lines with the focus on line current.
  void NewTree(std::vector<DirectoryTreeLine> lines, std::size_t current);
  void FocusItem(int item) override;

  // Inquiries.
  bool IsSelected(int item) const override { return item == current_; }
  /// The dialog carries no data; nor does its tree.
  std::size_t DataSize() override { return 0; }

  // Methods.
  bool SelectItem(int item) override;

 private:
  std::vector<DirectoryTreeLine> lines_;
  int current_ = 0;
};

}  // namespace tui
