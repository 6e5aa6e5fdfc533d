#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "asm/digit_buffer.h"
#include "asm/error_code.h"
#include "asm/symbol_table.h"

namespace quarnel {

/// What a statement's encoding reads of the run; it never changes it.
struct StatementContext {
  const SymbolTable& symbols;
  std::uint32_t address;  ///< where the statement's first digit goes
};

/// What a statement's encoding hands the line loop to apply: its digits, the
/// errors it found in the order they are reported, and the label its digits
/// wait for. The digits go straight into the run's buffer for them.
class StatementResult {
 public:
  /// More than a statement finds (a bad count and a bad operand at most).
  static constexpr std::size_t maxErrors = 4;

  explicit StatementResult(DigitBuffer& digitBuffer) : digits(digitBuffer) {}
  StatementResult(const StatementResult&) = delete;
  StatementResult& operator=(const StatementResult&) = delete;

  DigitBuffer& digits;

  void fail(ErrorCode code) {
    if (errorCount_ < maxErrors) errors_[errorCount_++] = code;
  }
  bool failed() const { return errorCount_ != 0; }
  std::size_t errorCount() const { return errorCount_; }
  ErrorCode error(std::size_t i) const { return errors_[i]; }

  /// The digits end with "?" for a label not yet defined: the loop enters
  /// `waiting` (its place in the source added) under `waitingName`.
  bool waits = false;
  PackedName waitingName;
  WaitingReference waiting;

 private:
  std::array<ErrorCode, maxErrors> errors_{};
  std::size_t errorCount_ = 0;
};

}  // namespace quarnel
