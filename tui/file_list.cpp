/*
 * Keeps directory entries beside the names the list box shows, index for index, and tells the
 * owner by broadcast which entry is focused or chosen.
 */
#include "tui/file_list.h"

#include "tui/file_dialog_commands.h"
#include "tui/group.h"

namespace tui {

TFileList::TFileList(const TRect& bounds, TScrollBar* scrollBar)
    : TSortedListBox(bounds, 2, scrollBar) {}

const DirectoryEntry* TFileList::focusedEntry() const {
  int item = focused();
  if (item < 0 || item >= static_cast<int>(entries_.size())) return nullptr;
  return &entries_[static_cast<std::size_t>(item)];
}

void TFileList::NewEntries(std::vector<DirectoryEntry> entries) {
  std::vector<std::string> names;
  names.reserve(entries.size());
  for (const DirectoryEntry& e : entries) names.push_back(e.displayName());
  // Stored before NewList, so that a focus change made while the names are replaced finds the new
  // entries.
  entries_ = std::move(entries);
  NewList(std::move(names));
}

void TFileList::FocusItem(int item) {
  TSortedListBox::FocusItem(item);
  // Sent after the base class has moved the focus. The pointer leads into entries_, so receivers
  // must not keep it beyond the next NewEntries.
  message(owner(), evBroadcast, cmFileFocused, const_cast<DirectoryEntry*>(focusedEntry()));
}

bool TFileList::SelectItem(int /*item*/) {
  message(owner(), evBroadcast, cmFileDoubleClicked, this);
  return true;
}

}  // namespace tui
