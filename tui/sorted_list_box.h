#pragma once

#include <string>

#include "tui/list_box.h"

namespace tui {

/// A list box whose items are in order, with type-ahead search: each typed
/// character extends the search text and focuses the first item that
/// starts with it (letters compared without regard to case); a character
/// that matches nothing is dropped. Backspace shortens the search text.
/// Any other move of the focus, and losing the focus, start a new search.
/// The cursor stands after the matched part of the focused item.
class TSortedListBox : public TListBox {
 public:
  TSortedListBox(const TRect& bounds, int numCols, TScrollBar* vScrollBar);

  // Accessors.
  /// The search text typed so far, UTF-8.
  std::string searchText() const;

  // Mutators.
  void NewList(std::vector<std::string> items) override;
  void SetState(std::uint16_t aState, bool enable) override;

  // Inquiries.
  /// The first item starting with prefix (without regard to case), or -1.
  int FindPrefix(std::u32string_view prefix) const;

  // Event handlers.
  void HandleEvent(TEvent& event) override;

 private:
  void ShowSearch();

  std::u32string search_;
};

}  // namespace tui
