#pragma once

#include <cstdint>
#include <string>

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
  /// Sources and includes are read, and the object written, only as
  /// regular files: a FIFO, a device or a terminal is refused as a file that
  /// cannot be opened. The environment sets it, since such a file would hold
  /// it up or read the keys typed to it; the command line reads and writes
  /// pipes and devices.
  bool regularFilesOnly = false;
  /// Where an include of the main source that is not found in the current
  /// directory is looked for when the main source is a copy that stands for
  /// a file elsewhere (the scratch file of a window's text): that file's
  /// directory. Empty: beside the main source itself.
  std::string mainSourceDirectory{};
};

/// The environment's value of linePauseCount.
constexpr std::uint16_t defaultLinePauseCount = 40000;

}  // namespace quarnel
