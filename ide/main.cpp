#include <cstdio>
#include <vector>

#include "ide/ide_application.h"
#include "tui/ncurses_terminal.h"
#include "tui/rescue_copy.h"

int main() {
  std::vector<tui::RescueCopy> copies;
  {
    tui::NcursesTerminal terminal;
    quarnel::IdeApplication application(terminal);
    application.Run();
    copies = application.rescueCopies();
  }
  // The terminal is the user's again: say where the unsaved texts went.
  bool allKept = true;
  for (const tui::RescueCopy& copy : copies) {
    std::fprintf(stderr, "%s\n", tui::rescueReport(copy).c_str());
    allKept = allKept && !copy.copyName.empty();
  }
  // Ended by a signal: the status says which, as the shell's would.
  if (const int signal = tui::endingSignal(); signal != 0) return 128 + signal;
  return allKept ? 0 : 1;
}
