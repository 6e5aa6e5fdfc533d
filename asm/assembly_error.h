#pragma once

#include <cstdint>
#include <string>

#include "asm/error_code.h"

namespace quarnel {

/// The first error of a run in a form a caller can act on (an editor moves
/// its cursor there). The message texts of the run are not affected by it.
struct AssemblyError {
  ErrorCode code{};
  /// The file the faulty line was read from, as the run opened it (the main
  /// source or an include).
  std::string fileName;
  /// The line within that file, counted from 1 (not the run's line count
  /// across includes). For an undefined label: the line of its last
  /// reference.
  std::uint32_t fileLine = 0;
};

}  // namespace quarnel
