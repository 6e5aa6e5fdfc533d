/*
 * Shows directory tree lines in a list box. lines_ runs parallel to the list's texts, so the
 * focused item's index also finds its path.
 */
#include "tui/dir_list_box.h"

#include "tui/file_dialog_commands.h"
#include "tui/group.h"

namespace tui {

TDirListBox::TDirListBox(const TRect& bounds, TScrollBar* vScrollBar)
    : TListBox(bounds, 1, vScrollBar) {}

const DirectoryTreeLine* TDirListBox::focusedLine() const {
  int item = focused();
  if (item < 0 || item >= static_cast<int>(lines_.size())) return nullptr;
  return &lines_[static_cast<std::size_t>(item)];
}

void TDirListBox::NewTree(std::vector<DirectoryTreeLine> lines, std::size_t current) {
  std::vector<std::string> texts;
  texts.reserve(lines.size());
  for (const DirectoryTreeLine& l : lines) texts.push_back(l.text);
  lines_ = std::move(lines);
  current_ = static_cast<int>(current);
  // lines_ and current_ are set first, so a FocusItem call made from here on looks up the new
  // tree.
  NewList(std::move(texts));
  FocusItemNum(current_);
}

void TDirListBox::FocusItem(int item) {
  TListBox::FocusItem(item);
  // The pointer leads into lines_ and is good only until the next NewTree; it is null when no line
  // has the focus.
  message(owner(), evBroadcast, cmDirFocused, const_cast<DirectoryTreeLine*>(focusedLine()));
}

bool TDirListBox::SelectItem(int /*item*/) {
  PutEvent(makeMessageEvent(evCommand, cmChangeDir, this));
  return true;
}

}  // namespace tui
