#pragma once

// Permission checks need a user the system holds to its permissions: the
// tests run the code under test in a child process, as nobody when they run
// as root, else as the user running them.

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace tui::test {

constexpr uid_t nobodyUser = 65534;
constexpr gid_t nobodyGroup = 65534;

/// What asOrdinaryUser returns when the child cannot become that user.
constexpr int noOrdinaryUser = -2;

/// Runs the body as an ordinary user in a child process; returns what the
/// body returned (0 meaning every check held), noOrdinaryUser when the child
/// could not become that user, or -1 when it did not end normally.
inline int asOrdinaryUser(const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(nobodyGroup) != 0 || ::setuid(nobodyUser) != 0)) {
      ::_exit(255);
    }
    ::_exit(body());
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
  if (!WIFEXITED(status)) return -1;
  if (WEXITSTATUS(status) == 255) return noOrdinaryUser;
  return WEXITSTATUS(status);
}

/// Gives the file or directory to the user asOrdinaryUser runs as (nothing
/// to do when that is the user running the tests).
inline void giveToOrdinaryUser(const std::string& path) {
  if (::geteuid() == 0 && ::chown(path.c_str(), nobodyUser, nobodyGroup) != 0) {
    // The checks that follow fail and say so.
  }
}

}  // namespace tui::test
