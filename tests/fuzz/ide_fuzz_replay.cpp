// Replays saved inputs of the environment's fuzzer through its harness:
// every file named on the command line, or every file of the directories
// named. An input that breaks an invariant ends the program with the
// harness's report (abort), naming the input first.
//
// With --fence, it checks the write guard itself instead: the calls the
// program could make, the C++ library's among them, are caught.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "tests/fuzz/ide_fuzz_harness.h"
#include "tests/fuzz/write_guard.h"

namespace {

namespace fs = std::filesystem;

/// Whether the change, made in a child with the guard on, ends the child
/// with the guard's report before it is made.
bool stopped(const std::string& root, const std::string& outside,
             const std::function<void()>& change) {
  const pid_t child = fork();
  if (child == 0) {
    quarnel::fuzz::guardFileSystem(root);
    change();
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  std::error_code ec;
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT && !fs::exists(outside, ec);
}

int checkFence() {
  std::string pattern = (fs::temp_directory_path() / "quarnel-fence-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return 2;
  const std::string base = fs::canonical(pattern).string();
  const std::string root = base + "/root";
  const std::string outside = base + "/outside";
  fs::create_directory(root);
  if (chdir(root.c_str()) != 0) return 2;
  int failures = 0;
  auto expect = [&](bool holds, const char* what) {
    if (!holds) {
      std::fprintf(stderr, "the fence fails: %s\n", what);
      ++failures;
    }
  };
  expect(stopped(root, outside, [&] { open(outside.c_str(), O_WRONLY | O_CREAT, 0644); }),
         "open for writing");
  expect(stopped(root, outside, [&] { std::fopen("../outside", "w"); }), "fopen of ../");
  expect(stopped(root, outside, [&] { fs::create_directory(outside); }),
         "std::filesystem::create_directory");
  expect(stopped(root, outside, [&] { symlink("x", outside.c_str()); }), "symlink");
  expect(stopped(root, outside,
                 [&] {
                   const int fd = open("inside", O_WRONLY | O_CREAT, 0644);
                   close(fd);
                   std::rename("inside", "../outside");
                 }),
         "rename out of the root");
  expect(!stopped(root, outside, [&] { mkdir(base.c_str(), 0700); }),
         "mkdir of a directory that exists outside (it changes nothing)");
  quarnel::fuzz::guardFileSystem(root);
  expect(chdir("..") == -1 && errno == EACCES, "chdir out of the root is refused");
  expect(opendir("/") == nullptr && errno == EACCES, "a listing outside the root is refused");
  const int fd = open("inside", O_WRONLY | O_CREAT, 0644);
  expect(fd >= 0, "a file inside the root can be written");
  close(fd);
  quarnel::fuzz::guardFileSystem("");
  fs::remove_all(base);
  if (failures == 0) std::fputs("the fence holds\n", stderr);
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--fence") return checkFence();
  std::vector<std::string> inputs;
  for (int i = 1; i < argc; ++i) {
    std::error_code ec;
    if (fs::is_directory(argv[i], ec)) {
      for (const auto& entry : fs::directory_iterator(argv[i]))
        if (entry.is_regular_file()) inputs.push_back(entry.path().string());
    } else {
      inputs.emplace_back(argv[i]);
    }
  }
  std::sort(inputs.begin(), inputs.end());
  if (inputs.empty()) {
    std::fputs("usage: ide_fuzz_replay INPUT|DIRECTORY...\n", stderr);
    return 2;
  }
  // Read first: the harness moves into its scratch directory.
  std::vector<std::string> contents;
  for (const std::string& name : inputs) {
    std::ifstream in(name, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "cannot read %s\n", name.c_str());
      return 2;
    }
    contents.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    std::fprintf(stderr, "replaying %s\n", inputs[i].c_str());
    const std::string& bytes = contents[i];
    quarnel::fuzz::runEnvironment(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                  bytes.size());
  }
  std::fprintf(stderr, "%zu inputs replayed, every invariant held\n", inputs.size());
  return 0;
}
