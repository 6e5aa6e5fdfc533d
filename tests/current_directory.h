#pragma once

// The current directory changed for the life of a guard, for the tests of
// the assembler, the framework and the environment alike.

#include <filesystem>
#include <system_error>

namespace quarnel::testing {

/// Makes the directory the current one for the life of the object.
class CurrentDirectory {
 public:
  explicit CurrentDirectory(const std::filesystem::path& path)
      : saved_(std::filesystem::current_path()) {
    std::filesystem::current_path(path);
  }
  // A destructor does not throw: a directory that went away leaves the
  // current one where it is.
  ~CurrentDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(saved_, ignored);
  }
  CurrentDirectory(const CurrentDirectory&) = delete;
  CurrentDirectory& operator=(const CurrentDirectory&) = delete;

 private:
  std::filesystem::path saved_;
};

}  // namespace quarnel::testing
