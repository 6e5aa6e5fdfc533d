#include "tui/memory_terminal.h"

namespace tui {

bool MemoryTerminal::readEvent(TEvent& event, int /*waitMs*/) {
  if (stopRequested_ || steps_.empty()) return false;
  Step step = std::move(steps_.front());
  steps_.pop_front();
  if (step.probe) {
    step.probe();
    return false;
  }
  event = step.event;
  return true;
}

}  // namespace tui
