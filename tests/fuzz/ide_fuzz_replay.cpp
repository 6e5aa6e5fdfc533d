// Replays saved inputs of the environment's fuzzer through its harness:
// every file named on the command line, or every file of the directories
// named. An input that breaks an invariant ends the program with the
// harness's report (abort), naming the input first.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/fuzz/ide_fuzz_harness.h"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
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
