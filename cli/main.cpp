// quarnel-asm: the assembler without the environment.
//
//   quarnel-asm [--progress] SOURCE [OBJECT]   assemble and write the object
//   quarnel-asm [--progress] --check SOURCE    assemble only, write nothing
//   quarnel-asm --listing FILE SOURCE [OBJECT]  also write a listing to FILE
//
// Exit status: 0 success, 1 assembly error, 2 bad arguments or file failure.

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "asm/assembly_run.h"
#include "asm/listing.h"
#include "asm/text_helpers.h"

namespace {

constexpr int exitSuccess = 0;
constexpr int exitAssemblyError = 1;
constexpr int exitUsage = 2;

constexpr char usageText[] =
    "usage: quarnel-asm [--progress] SOURCE [OBJECT]\n"
    "       quarnel-asm [--progress] --check SOURCE\n"
    "       quarnel-asm [--progress] [--check] --listing FILE SOURCE [OBJECT]\n"
    "\n"
    "Assembles an HP48 Saturn source into an HP48 binary object.\n"
    "  SOURCE      the assembly source\n"
    "  OBJECT      the object file to write (default: SOURCE with the extension COD)\n"
    "  --check     assemble only; no object file is written\n"
    "  --progress  show the progress texts on standard error\n"
    "  --listing FILE  after a successful run, write a listing (addresses, digits,\n"
    "              lines, symbols) to FILE\n"
    "  --help      show this text\n"
    "Exit status: 0 success, 1 assembly error, 2 bad arguments or file failure.\n";

// Prints every message as it comes, one line per carriage return.
class PrintingSink final : public quarnel::MessageSink {
 public:
  void showMessage(const std::string& text) override {
    std::string out = text;
    for (char& c : out) {
      if (c == '\r') c = '\n';
    }
    std::fputs(out.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  }
};

class StderrProgress final : public quarnel::ProgressWindow {
 public:
  void open(const quarnel::ProgressBounds&, const std::string& title) override {
    std::fprintf(stderr, "%s\n", title.c_str());
  }
  void redraw(const std::string& name, const std::string& line) override {
    std::fprintf(stderr, "Compilation de %s: %s\n", name.c_str(), line.c_str());
  }
  void close() override {}
};

bool sameFile(const std::string& first, const std::string& second) {
  std::error_code error;
  return first == second || (std::filesystem::equivalent(first, second, error) && !error);
}

// Writes the listing of a successful run; false (and a message) when it
// cannot be written.
bool writeListing(const std::string& name, const quarnel::Listing& listing,
                  quarnel::MessageSink& sink) {
  std::FILE* file = std::fopen(name.c_str(), "wb");
  bool written = file != nullptr;
  if (file) {
    const std::string& text = listing.text();
    written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    written = std::fclose(file) == 0 && written;
  }
  if (!written) sink.showMessage("\rImpossible d'écrire le listing\r" + name + "\r");
  return written;
}

}  // namespace

int main(int argc, char** argv) {
  bool check = false;
  bool progress = false;
  std::string listingName;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--help" || argument == "-h") {
      std::fputs(usageText, stdout);
      return exitSuccess;
    }
    if (argument == "--check") {
      check = true;
    } else if (argument == "--progress") {
      progress = true;
    } else if (argument == "--listing") {
      if (i + 1 >= argc || argv[i + 1][0] == '\0') {
        std::fprintf(stderr, "quarnel-asm: --listing needs a file name\n%s", usageText);
        return exitUsage;
      }
      listingName = argv[++i];
    } else if (argument.size() > 1 && argument[0] == '-') {
      std::fprintf(stderr, "quarnel-asm: unknown option %s\n%s", argument.c_str(), usageText);
      return exitUsage;
    } else {
      files.push_back(argument);
    }
  }
  if (files.empty() || files.size() > (check ? 1u : 2u)) {
    std::fputs(usageText, stderr);
    return exitUsage;
  }

  quarnel::AssemblySettings settings;
  settings.compileMode = check ? quarnel::CompileMode::CompileWindow : quarnel::CompileMode::CompileToDisk;
  settings.linePauseCount = 0;
  const std::string& source = files[0];
  const std::string object = files.size() > 1 ? files[1] : quarnel::replaceExtension(source, "COD");

  PrintingSink sink;
  // The listing must not take the place of a file of the run.
  if (!listingName.empty() &&
      (sameFile(listingName, source) || (!check && sameFile(listingName, object)))) {
    sink.showMessage("\rLe listing écraserait un fichier de la compilation\r" + listingName + "\r");
    return exitUsage;
  }
  quarnel::Listing listing;
  StderrProgress stderrProgress;
  quarnel::NoProgressWindow noProgress;
  quarnel::ProgressWindow& progressWindow =
      progress ? static_cast<quarnel::ProgressWindow&>(stderrProgress) : noProgress;

  switch (quarnel::runAssembly(source, object, settings, sink, progressWindow,
                               listingName.empty() ? nullptr : &listing)) {
    case quarnel::RunOutcome::Succeeded:
      if (!listingName.empty() && !writeListing(listingName, listing, sink)) return exitUsage;
      return exitSuccess;
    case quarnel::RunOutcome::AssemblyFailed: return exitAssemblyError;
    case quarnel::RunOutcome::FileFailed: return exitUsage;
  }
  return exitUsage;
}
