#include <cstdio>
#include <string>
#include <vector>

#include "ide/ide_application.h"
#include "ide/start_arguments.h"
#include "tui/ncurses_terminal.h"
#include "tui/rescue_copy.h"

int main(int argc, char** argv) {
  std::string refused;
  switch (quarnel::readStartArguments(std::vector<std::string>(argv + 1, argv + argc), refused)) {
    case quarnel::StartRequest::ShowHelp:
      std::fputs(quarnel::startUsageText, stdout);
      return 0;
    case quarnel::StartRequest::ShowVersion:
      std::fputs("quarnel " QUARNEL_VERSION "\n", stdout);
      return 0;
    case quarnel::StartRequest::Refuse:
      std::fprintf(stderr, "quarnel: unknown argument %s\n%s", refused.c_str(),
                   quarnel::startUsageText);
      return 2;
    case quarnel::StartRequest::RunEnvironment:
      break;
  }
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
