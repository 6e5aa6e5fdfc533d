#include "tui/sorted_list_box.h"

#include <cctype>

#include "tui/text.h"

namespace tui {

namespace {

bool startsWith(std::u32string_view text, std::u32string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (upperChar(text[i]) != upperChar(prefix[i])) return false;
  }
  return true;
}

}  // namespace

TSortedListBox::TSortedListBox(const TRect& bounds, int numCols, TScrollBar* vScrollBar)
    : TListBox(bounds, numCols, vScrollBar) {
  SetState(sfCursorVis, true);
  SetCursor(1, 0);
}

std::string TSortedListBox::searchText() const { return encodeUtf8(search_); }

void TSortedListBox::NewList(std::vector<std::string> items) {
  search_.clear();
  TListBox::NewList(std::move(items));
  ShowSearch();
}

void TSortedListBox::SetState(std::uint16_t aState, bool enable) {
  TListBox::SetState(aState, enable);
  if ((aState & sfFocused) != 0 && !enable) search_.clear();
}

int TSortedListBox::FindPrefix(std::u32string_view prefix) const {
  // The items are few enough (a directory) for a straight pass, and it
  // does not depend on the order the caller sorted them in.
  for (int i = 0; i < range(); ++i) {
    if (startsWith(decodeUtf8(GetText(i, 0)), prefix)) return i;
  }
  return -1;
}

void TSortedListBox::ShowSearch() { PlaceCursor(static_cast<int>(search_.size())); }

void TSortedListBox::HandleEvent(TEvent& event) {
  if (event.what == evKeyDown) {
    const KeyDownEvent& key = event.keyDown;
    if (key.keyCode == kbBack) {
      if (search_.empty()) return;
      search_.pop_back();
      ShowSearch();
      ClearEvent(event);
      return;
    }
    bool typed = key.charCode > U' ' && key.charCode != 0x7F &&
                 (key.shift & (kbAltShift | kbCtrlShift)) == 0;
    if (typed) {
      std::u32string wanted = search_ + key.charCode;
      int found = FindPrefix(wanted);
      if (found >= 0) {
        search_ = wanted;
        if (found != focused()) FocusItem(found);
        ShowSearch();
        ClearEvent(event);
        return;
      }
      // Letters that find nothing are still used up, so that they do not
      // reach the hot letters of the dialog by surprise.
      if (key.charCode < 0x80 && std::isalpha(static_cast<int>(key.charCode)) != 0)
        ClearEvent(event);
      if (event.what == evNothing) return;
    }
  }
  int before = focused();
  TListBox::HandleEvent(event);
  if (focused() != before ||
      (event.what == evBroadcast && event.message.command == cmReleasedFocus &&
       event.message.infoPtr == this)) {
    search_.clear();
    ShowSearch();
  }
}

}  // namespace tui
