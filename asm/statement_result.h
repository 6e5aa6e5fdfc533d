#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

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
/// wait for. A result lives while its statement is handled, on the stack of
/// the line that handles it: its digit buffer is not cleared beyond its count.
class StatementResult {
 public:
  /// More than a statement finds (a bad count and a bad operand at most).
  static constexpr std::size_t maxErrors = 4;

  StatementResult() = default;
  StatementResult(const StatementResult&) = delete;
  StatementResult& operator=(const StatementResult&) = delete;

  DigitBuffer digits;

  void fail(ErrorCode code) {
    if (errorCount_ < maxErrors) errors_[errorCount_++] = code;
  }
  bool failed() const { return errorCount_ != 0; }
  std::size_t errorCount() const { return errorCount_; }
  ErrorCode error(std::size_t i) const { return errors_[i]; }

  /// The digits end with "?" for a label not yet defined: the loop enters
  /// `waiting` (its place in the source added) under `waitingName`.
  bool waits = false;
  std::string_view waitingName;  ///< as written: a view into the operand
  WaitingReference waiting;

 private:
  std::array<ErrorCode, maxErrors> errors_{};
  std::size_t errorCount_ = 0;
};

}  // namespace quarnel
