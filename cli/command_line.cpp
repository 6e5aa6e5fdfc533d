#include "cli/command_line.h"

#include <string_view>

#include "asm/text_helpers.h"

namespace quarnel::cli {
namespace {

// The options. An option that takes a value names a text field instead of a
// flag; its value is the next argument.
struct Option {
  std::string_view name;
  // Each entry sets exactly one of flag and value: the parser tests flag and, when it is null,
  // writes through value unchecked.
  bool CommandLine::*flag = nullptr;
  std::string CommandLine::*value = nullptr;
};

const Option options[] = {
    {"--help", &CommandLine::help},
    {"-h", &CommandLine::help},
    {"--version", &CommandLine::version},
    {"--check", &CommandLine::check},
    {"--instructions", &CommandLine::instructions},
    {"--progress", &CommandLine::progress},
    {"--diagnostics", &CommandLine::diagnostics},
    {"--listing", nullptr, &CommandLine::listingFile},
};

// Matches the whole name only, so "--listing=x" is not found; the result points into the static
// table, or is null.
const Option* findOption(std::string_view name) {
  for (const Option& option : options) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

}  // namespace

const char usageText[] =
    "usage: quarnel-asm [OPTIONS] SOURCE [OBJECT]\n"
    "       quarnel-asm [OPTIONS] --check SOURCE\n"
    "       quarnel-asm [OPTIONS] --listing FILE SOURCE [OBJECT]\n"
    "       quarnel-asm --instructions\n"
    "\n"
    "Assembles an HP48 Saturn source into an HP48 binary object.\n"
    "  SOURCE         the assembly source; - reads standard input (OBJECT is then needed)\n"
    "  OBJECT         the object file to write (default: SOURCE with the extension COD)\n"
    "  --check        assemble only; no object file is written\n"
    "  --progress     show the progress on standard error (one status line on a terminal)\n"
    "  --diagnostics  also print each error to standard error as FILE:LINE: error N: TEXT\n"
    "  --listing FILE after a successful run, write a listing (addresses, digits,\n"
    "                 lines, symbols) to FILE\n"
    "  --instructions print the instruction reference: every statement form, its\n"
    "                 operand and its digits\n"
    "  --help         show this text\n"
    "  --version      show the version\n"
    "Exit status: 0 success, 1 assembly error, 2 bad arguments or file failure.\n";

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  std::vector<std::string> files;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (optionsEnded || argument == standardInputArgument || argument.empty() ||
        argument[0] != '-') {
      files.push_back(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    const Option* option = findOption(argument);
    if (!option) {
      line.error = "unknown option " + argument;
      return line;
    }
    if (option->flag) {
      line.*(option->flag) = true;
    } else {
      if (i + 1 == arguments.size() || arguments[i + 1].empty()) {
        line.error = "option " + argument + " needs a value";
        return line;
      }
      line.*(option->value) = arguments[++i];
    }
  }
  if (line.help || line.version || line.instructions) return line;
  if (files.empty() || files.size() > (line.check ? 1u : 2u)) {
    line.error = files.empty() ? "no source given" : "too many files";
    return line;
  }
  line.sourceIsStandardInput = files[0] == standardInputArgument;
  line.source = line.sourceIsStandardInput ? standardInputFile : files[0];
  if (!line.check) {
    if (files.size() > 1) {
      line.object = files[1];
    } else if (line.sourceIsStandardInput) {
      line.error = "a source read from standard input needs OBJECT";
    } else {
      line.object = replaceExtension(line.source, "COD");
    }
  }
  return line;
}

}  // namespace quarnel::cli
