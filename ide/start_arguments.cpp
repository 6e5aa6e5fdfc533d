#include "ide/start_arguments.h"

namespace quarnel {

const char startUsageText[] =
    "usage: quarnel [--help | --version]\n"
    "\n"
    "Starts the QUARNEL development environment in the terminal: editor windows,\n"
    "the assembler's two compile commands and a calculator. See quarnel(1).\n"
    "  --help     show this text\n"
    "  --version  show the version\n";

StartRequest readStartArguments(const std::vector<std::string>& arguments, std::string& refused) {
  StartRequest request = StartRequest::RunEnvironment;
  for (const std::string& argument : arguments) {
    if (argument == "--help" || argument == "-h") {
      request = StartRequest::ShowHelp;
    } else if (argument == "--version") {
      if (request == StartRequest::RunEnvironment) request = StartRequest::ShowVersion;
    } else {
      refused = argument;
      return StartRequest::Refuse;
    }
  }
  return request;
}

}  // namespace quarnel
