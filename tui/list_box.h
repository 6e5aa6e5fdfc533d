#pragma once

#include <string>
#include <vector>

#include "tui/list_viewer.h"

namespace tui {

/// A list viewer over a list of UTF-8 strings. Data: one ListBoxData field,
/// the items and the focused one; loading replaces the items by those of
/// the record and focuses its selection (clamped to the list).
class TListBox : public TListViewer {
 public:
  TListBox(const TRect& bounds, int numCols, TScrollBar* vScrollBar);

  // Accessors.
  const std::vector<std::string>& list() const { return items_; }

  // Mutators.
  /// Replaces the items; the focus goes to the first one.
  virtual void NewList(std::vector<std::string> items);

  // Inquiries.
  std::string GetText(int item, int maxLen) const override;
  std::size_t DataSize() override;
  void GetData(DataRecord& record, std::size_t at) override;
  void SetData(const DataRecord& record, std::size_t at) override;
  using TView::GetData;
  using TView::SetData;

 private:
  std::vector<std::string> items_;
};

}  // namespace tui
