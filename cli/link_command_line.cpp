#include "cli/link_command_line.h"

#include <cstdlib>

#include "link/serial_port.h"

namespace quarnel::cli {
namespace {

bool parseSpeed(const std::string& text, int& speed) {
  if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  speed = std::atoi(text.c_str());
  return link::isCalculatorSpeed(speed);
}

}  // namespace

const char* linkUsageText() {
  return "usage: quarnel-link [--port DEVICE] [--speed BAUD] send FILE... [--as NAME]\n"
         "       quarnel-link [--port DEVICE] [--speed BAUD] get NAME... [-o DIR] [--force]\n"
         "       quarnel-link [--port DEVICE] [--speed BAUD] finish\n"
         "\n"
         "Sends HP48 objects to the calculator over a serial line with Kermit, gets\n"
         "variables from the calculator's Kermit server, or ends the server.\n"
         "  send FILE...    send the files (binary); each is stored under its base name\n"
         "                  without its extension, upper-cased\n"
         "  --as NAME       the name to store the one FILE under\n"
         "  get NAME...     ask the server (the calculator's SERVER) for the variables\n"
         "  -o DIR          write them into DIR (default: the current directory)\n"
         "  --force         replace files that exist (otherwise they are refused)\n"
         "  finish          end the calculator's server mode\n"
         "  --port DEVICE   the serial port (default: $QUARNEL_PORT, else /dev/ttyUSB0)\n"
         "  --speed BAUD    1200, 2400, 4800 or 9600 (default 9600)\n"
         "  --help, --version\n"
         "Exit status: 0 every file acknowledged, 1 the transfer failed, 2 bad arguments,\n"
         "a file or a port that cannot be used, 130 interrupted.\n";
}

LinkCommandLine parseLinkCommandLine(const std::vector<std::string>& arguments,
                                     const char* portVariable) {
  LinkCommandLine line;
  line.port = portVariable != nullptr && *portVariable != '\0' ? portVariable : defaultLinkPort;
  bool optionsEnded = false;
  bool asGiven = false;
  bool outputGiven = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string argument = arguments[i];
    if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
      if (argument == "--") {
        optionsEnded = true;
        continue;
      }
      std::string value;
      bool inlineValue = false;
      if (const std::size_t equals = argument.find('=');
          argument.rfind("--", 0) == 0 && equals != std::string::npos) {
        value = argument.substr(equals + 1);
        argument.erase(equals);
        inlineValue = true;
      }
      const bool takesValue =
          argument == "--port" || argument == "--speed" || argument == "--as" || argument == "-o";
      if (takesValue && !inlineValue) {
        if (i + 1 == arguments.size()) {
          line.error = "option " + argument + " needs a value";
          return line;
        }
        value = arguments[++i];
      } else if (!takesValue && inlineValue) {
        line.error = "option " + argument + " takes no value";
        return line;
      }
      if (argument == "--help" || argument == "-h") {
        line.help = true;
      } else if (argument == "--version") {
        line.version = true;
      } else if (argument == "--port") {
        if (value.empty()) {
          line.error = "--port needs a device";
          return line;
        }
        line.port = value;
      } else if (argument == "--speed") {
        if (!parseSpeed(value, line.speed)) {
          line.error = "speed " + value + " is not one of 1200, 2400, 4800, 9600";
          return line;
        }
      } else if (argument == "--as") {
        line.asName = value;
        asGiven = true;
      } else if (argument == "-o") {
        line.outputDirectory = value.empty() ? "." : value;
        outputGiven = true;
      } else if (argument == "--force") {
        line.force = true;
      } else {
        line.error = "unknown option " + argument;
        return line;
      }
      continue;
    }
    if (line.command == LinkCommandLine::Command::None) {
      if (argument == "send") {
        line.command = LinkCommandLine::Command::Send;
      } else if (argument == "get") {
        line.command = LinkCommandLine::Command::Get;
      } else if (argument == "finish") {
        line.command = LinkCommandLine::Command::Finish;
      } else {
        line.error = "unknown command " + argument + " (send, get or finish)";
        return line;
      }
      continue;
    }
    line.operands.push_back(argument);
  }
  if (line.help || line.version) return line;
  using Command = LinkCommandLine::Command;
  switch (line.command) {
    case Command::None:
      line.error = "no command given (send, get or finish)";
      break;
    case Command::Send:
      if (line.operands.empty())
        line.error = "send needs a FILE";
      else if (asGiven && line.operands.size() != 1)
        line.error = "--as names one FILE only";
      else if (asGiven && line.asName.empty())
        line.error = "--as needs a NAME";
      else if (outputGiven || line.force)
        line.error = "-o and --force go with get";
      break;
    case Command::Get:
      if (line.operands.empty())
        line.error = "get needs a NAME";
      else if (asGiven)
        line.error = "--as goes with send";
      break;
    case Command::Finish:
      if (!line.operands.empty())
        line.error = "finish takes no argument";
      else if (asGiven || outputGiven || line.force)
        line.error = "finish takes no file option";
      break;
  }
  return line;
}

}  // namespace quarnel::cli
