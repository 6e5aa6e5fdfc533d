#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "tui/application.h"

namespace tui {

namespace {

/// The command interpreter: COMSPEC, else SHELL, else /bin/sh.
const char* interpreter() {
  const char* shell = std::getenv("COMSPEC");
  if (shell == nullptr || *shell == '\0') shell = std::getenv("SHELL");
  if (shell == nullptr || *shell == '\0') shell = "/bin/sh";
  return shell;
}

/// Runs the program by its name alone, with no shell between it and us, so
/// that blanks, quotes or other signs in the name are only part of the name.
void runInterpreter(const char* shell) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction oldInt {
  }, oldQuit{};
  // Ctrl-C in the interpreter is the interpreter's, not ours.
  sigaction(SIGINT, &ignore, &oldInt);
  sigaction(SIGQUIT, &ignore, &oldQuit);
  pid_t child = fork();
  if (child == 0) {
    sigaction(SIGINT, &oldInt, nullptr);
    sigaction(SIGQUIT, &oldQuit, nullptr);
    char* const argv[] = {const_cast<char*>(shell), nullptr};
    execvp(shell, argv);
    std::perror(shell);
    _exit(127);
  }
  if (child > 0) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }
  sigaction(SIGINT, &oldInt, nullptr);
  sigaction(SIGQUIT, &oldQuit, nullptr);
}

}  // namespace

void TApplication::DosShell() {
  terminal().suspend();
  std::fputs("Type EXIT to return...\n", stdout);
  std::fflush(stdout);
  // Whatever the interpreter returns (or when it cannot start), the
  // environment goes on.
  runInterpreter(interpreter());
  terminal().resume();
  Redraw();
}

}  // namespace tui
