#include <cstdio>
#include <string>
#include <vector>

#include "ide/ide_application.h"
#include "ide/start_arguments.h"
#include "tui/ncurses_terminal.h"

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
  tui::NcursesTerminal terminal;
  quarnel::IdeApplication application(terminal);
  application.Run();
  return 0;
}
