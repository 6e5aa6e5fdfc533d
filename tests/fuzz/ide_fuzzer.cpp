// libFuzzer target: any bytes as an event stream for the whole environment
// (tests/fuzz/ide_fuzz_harness.h). Run it through scripts/fuzz-ide.sh; a
// finding is written to build-fuzz/ and is replayed among the tests from
// tests/fuzz/ide_regressions/.

#include <cstddef>
#include <cstdint>

#include "tests/fuzz/ide_fuzz_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quarnel::fuzz::runEnvironment(data, size);
  return 0;
}
