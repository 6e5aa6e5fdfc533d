#pragma once

#include <vector>

#include "tui/directory_reader.h"
#include "tui/sorted_list_box.h"

namespace tui {

/// The file dialog's list of a directory in two columns: files, then
/// directories with a trailing "/", with type-ahead search. Each change of
/// the focused entry is broadcast to the owner as cmFileFocused; choosing
/// an entry (double click, Space, Enter) as cmFileDoubleClicked.
class TFileList : public TSortedListBox {
 public:
  TFileList(const TRect& bounds, TScrollBar* scrollBar);

  // Accessors.
  const std::vector<DirectoryEntry>& entries() const { return entries_; }
  /// The focused entry, or nullptr when the list is empty.
  const DirectoryEntry* focusedEntry() const;

  // Mutators.
  /// Shows the entries, the first one focused.
  void NewEntries(std::vector<DirectoryEntry> entries);
  void FocusItem(int item) override;

  // Inquiries.
  /// The dialog carries the file name; the list itself carries no data.
  std::size_t DataSize() override { return 0; }

  // Methods.
  bool SelectItem(int item) override;

 private:
  std::vector<DirectoryEntry> entries_;
};

}  // namespace tui
