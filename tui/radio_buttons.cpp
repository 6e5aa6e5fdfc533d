/*
 * Makes a cluster's value the index of its one pressed item, so pressing or moving simply stores a
 * new index.
 */
#include "tui/radio_buttons.h"

namespace tui {

bool TRadioButtons::Mark(int item) const {
  return item >= 0 && static_cast<std::uint32_t>(item) == value_;
}

void TRadioButtons::Press(int item) { value_ = static_cast<std::uint32_t>(item); }

void TRadioButtons::MovedTo(int item) { value_ = static_cast<std::uint32_t>(item); }

void TRadioButtons::SetData(const DataRecord& record, std::size_t at) {
  TCluster::SetData(record, at);
  // An index past the last item leaves the selection where it was.
  if (value_ < strings().size()) sel_ = static_cast<int>(value_);
  PlaceCursor();
  DrawView();
}

void TRadioButtons::Draw() { DrawBox(" ( ) ", U'•'); }

}  // namespace tui
