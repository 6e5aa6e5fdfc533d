#pragma once

#include <string>
#include <vector>

namespace quarnel {

/// What the command line of `quarnel` asks for. The environment itself takes
/// no arguments; only the two informational options are read.
enum class StartRequest { RunEnvironment, ShowHelp, ShowVersion, Refuse };

/// Reads the arguments (without the program's name); `refused` names the
/// first argument that is not understood.
StartRequest readStartArguments(const std::vector<std::string>& arguments, std::string& refused);

/// The text of --help.
extern const char startUsageText[];

}  // namespace quarnel
