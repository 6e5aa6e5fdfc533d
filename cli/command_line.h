#pragma once

#include <string>
#include <vector>

namespace quarnel::cli {

/// The standard input's name as a source: "-" on the command line.
constexpr char standardInputArgument[] = "-";
/// The file the run opens for it.
constexpr char standardInputFile[] = "/dev/stdin";

/// What quarnel-asm was asked to do.
struct CommandLine {
  bool help = false;
  bool version = false;
  bool instructions = false;  ///< print the instruction reference
  bool check = false;
  bool progress = false;
  bool diagnostics = false;
  std::string source;       ///< the file the run opens (standardInputFile for "-")
  std::string object;       ///< the object to write (empty with --check)
  std::string listingFile;  ///< where --listing writes the listing; empty for none
  bool sourceIsStandardInput = false;
  std::string error;  ///< why the arguments cannot be used; empty when they can
};

/// Reads the arguments (without the program's name). Options may stand
/// anywhere; "--" ends them.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

/// The usage text, printed by --help and after a wrong command line.
extern const char usageText[];

}  // namespace quarnel::cli
