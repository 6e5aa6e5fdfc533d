#pragma once

#include <cstdint>

namespace quarnel {

/// Whether a run only checks the active window's text or writes an object file.
enum class CompileMode : std::uint8_t {
  CompileWindow = 0,  ///< assemble the scratch copy of the window; write nothing
  CompileToDisk = 1,  ///< assemble the saved file and write its object file
};

/// The settings a run takes from its caller. There are no hidden globals:
/// the environment owns one of these and hands it to every run.
struct AssemblySettings {
  CompileMode compileMode = CompileMode::CompileWindow;
  /// Length of the busy pause after each progress update; 0 means none.
  std::uint16_t linePauseCount = 0;
};

/// The environment's value of linePauseCount.
constexpr std::uint16_t defaultLinePauseCount = 40000;

}  // namespace quarnel
