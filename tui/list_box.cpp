/*
 * Stores the strings a list viewer shows and answers its GetText calls from them.
 */
#include "tui/list_box.h"

namespace tui {

TListBox::TListBox(const TRect& bounds, int numCols, TScrollBar* vScrollBar)
    : TListViewer(bounds, numCols, nullptr, vScrollBar) {
  SetRange(0);
}

void TListBox::NewList(std::vector<std::string> items) {
  items_ = std::move(items);
  // The focus is reset before the range is set, because SetRange keeps an old focus that still
  // fits the new list.
  FocusItem(0);
  SetRange(static_cast<int>(items_.size()));
  DrawView();
}

std::string TListBox::GetText(int item, int /*maxLen*/) const {
  if (item < 0 || item >= static_cast<int>(items_.size())) return std::string();
  return items_[static_cast<std::size_t>(item)];
}

std::size_t TListBox::DataSize() { return 1; }

void TListBox::GetData(DataRecord& record, std::size_t at) {
  if (at >= record.size()) return;
  DataField& field = record[at];
  // An empty field or an earlier ListBoxData is overwritten; a field holding another type is left
  // as it is.
  if (!std::holds_alternative<std::monostate>(field) && !std::holds_alternative<ListBoxData>(field))
    return;
  field = ListBoxData{items_, focused()};
}

void TListBox::SetData(const DataRecord& record, std::size_t at) {
  if (at >= record.size()) return;
  const auto* data = std::get_if<ListBoxData>(&record[at]);
  if (data == nullptr) return;
  NewList(data->items);
  FocusItemNum(data->selection);
}

}  // namespace tui
