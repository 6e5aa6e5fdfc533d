/*
 * Runs the environment on an ncurses terminal, declared first so that it outlives the application.
 */
#include "ide/ide_application.h"
#include "tui/ncurses_terminal.h"

int main() {
  tui::NcursesTerminal terminal;
  quarnel::IdeApplication application(terminal);
  application.Run();
  return 0;
}
