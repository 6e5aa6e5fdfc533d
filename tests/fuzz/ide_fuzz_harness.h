#pragma once

#include <cstddef>
#include <cstdint>

// The environment's fuzz harness: one input is decoded into a stream of
// terminal events (keys, mouse reports, resizes, time passing, the end of
// the terminal) and fed to the whole application on a memory screen, in a
// scratch directory with a few prepared files. Every broken invariant ends
// the process with "ERROR: invariant broken: ..." on standard error (abort), so
// the fuzzer and the replay of saved inputs share one verdict.
//
// The program using it is linked with the write guard (write_guard.h).
namespace quarnel::fuzz {

/// Longer inputs are cut to this many bytes.
constexpr std::size_t maxInputLength = 4096;

/// Runs the environment on the input and checks it; returns when every
/// invariant held.
void runEnvironment(const std::uint8_t* data, std::size_t size);

}  // namespace quarnel::fuzz
