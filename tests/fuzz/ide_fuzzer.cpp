// libFuzzer target: any bytes as an event stream for the whole environment
// (tests/fuzz/ide_fuzz_harness.h). Run it through scripts/fuzz-ide.sh; a
// finding is written to build-fuzz/ and is replayed among the tests from
// tests/fuzz/ide_regressions/.

#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/fuzz/ide_fuzz_harness.h"
#include "tests/fuzz/write_guard.h"

// A crash found by a sanitizer is reported in the middle of a run, with the
// fence up: the places libFuzzer writes its findings to are let through.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  for (int i = 1; i < *argc; ++i) {
    const std::string arg = (*argv)[i];
    for (const std::string flag : {"-artifact_prefix=", "-exact_artifact_path="}) {
      if (arg.compare(0, flag.size(), flag) != 0) continue;
      const std::string value = arg.substr(flag.size());
      const std::size_t slash = value.find_last_of('/');
      quarnel::fuzz::allowFuzzerWrites(slash == std::string::npos ? "."
                                                                  : value.substr(0, slash + 1));
    }
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quarnel::fuzz::runEnvironment(data, size);
  return 0;
}
