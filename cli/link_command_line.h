#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quarnel::cli {

/// The port used when neither --port nor QUARNEL_PORT names one.
constexpr char defaultLinkPort[] = "/dev/ttyUSB0";

/// What quarnel-link was asked to do.
struct LinkCommandLine {
  enum class Command : std::uint8_t { None, Send, Get, Finish };
  Command command = Command::None;
  bool help = false;
  bool version = false;
  std::string port;  ///< --port, else QUARNEL_PORT, else defaultLinkPort
  int speed = 9600;
  std::vector<std::string> operands;  ///< the files to send or the names to get
  std::string asName;                 ///< send --as NAME
  std::string outputDirectory = ".";  ///< get -o DIR
  bool force = false;                 ///< get --force
  std::string error;                  ///< why the arguments cannot be used
};

/// Reads the arguments (without the program's name); portVariable is the
/// value of QUARNEL_PORT, or nullptr. Options may stand before or after the
/// command; "--" ends them.
LinkCommandLine parseLinkCommandLine(const std::vector<std::string>& arguments,
                                     const char* portVariable);

/// The usage text, printed by --help and after a wrong command line.
const char* linkUsageText();

}  // namespace quarnel::cli
