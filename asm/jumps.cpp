#include "asm/jumps.h"

#include "asm/assembly_run.h"
#include "asm/encoders.h"
#include "asm/symbols.h"

namespace quarnel {
namespace {

// Entries of JumpMnemonics by kind: relative jumps count their offset from
// its own first digit, calls from the return address behind the
// instruction, and the last two take an absolute address.
constexpr std::size_t firstCall = 4;
constexpr std::size_t firstAbsolute = 6;

/// Width in nibbles of the offset field of each relative entry.
constexpr std::array<int, firstAbsolute> offsetWidths = {2, 2, 3, 4, 3, 4};

constexpr int testReturnWidth = 2;
constexpr char testReturnDigits[] = "00";

int jumpEntry(std::string_view mnemonic) {
  for (std::size_t i = 0; i < JumpMnemonics.size(); ++i) {
    if (JumpMnemonics[i] == mnemonic) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

void encodeJump(AssemblyRun& run) {
  const int found = jumpEntry(run.mnemonic);
  if (found < 0) {
    run.reportError(ErrorCode::UnknownInstruction);
    return;
  }
  const auto entry = static_cast<std::size_t>(found);
  run.statementDigits = JumpPrefixes[entry];
  if (entry >= firstAbsolute) {
    run.statementDigits.appendLowDigitsFirst(static_cast<std::uint32_t>(parseValue(run)), 5);
    return;
  }
  const int width = offsetWidths[entry];
  const std::uint32_t position =
      run.locationCounter() + static_cast<std::uint32_t>(JumpPrefixes[entry].size());
  const auto base = static_cast<std::int32_t>(
      entry >= firstCall ? position + static_cast<std::uint32_t>(width) : position);
  resolveReference(run, width, position, base);
}

void encodeTestReturn(AssemblyRun& run) {
  run.awaitingTestReturn = false;
  if (run.mnemonic == "GOYES") {
    const std::uint32_t here = run.locationCounter();
    run.statementDigits.clear();
    resolveReference(run, testReturnWidth, here, static_cast<std::int32_t>(here));
  } else if (run.mnemonic == "RTNYES") {
    run.statementDigits = testReturnDigits;
  } else {
    run.reportError(ErrorCode::TestReturnExpected);
  }
}

}  // namespace quarnel
