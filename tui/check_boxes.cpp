/*
 * Flips and tests one bit of the value per item, so items from 32 up can never be marked.
 */
#include "tui/check_boxes.h"

namespace tui {

bool TCheckBoxes::Mark(int item) const {
  return item >= 0 && item < 32 && (value_ & (1u << static_cast<unsigned>(item))) != 0;
}

void TCheckBoxes::Press(int item) {
  if (item >= 0 && item < 32) value_ ^= 1u << static_cast<unsigned>(item);
}

void TCheckBoxes::Draw() { DrawBox(" [ ] ", U'X'); }

}  // namespace tui
