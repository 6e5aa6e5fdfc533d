// quarnel-asm: the assembler without the environment.
//
//   quarnel-asm [OPTIONS] SOURCE [OBJECT]   assemble and write the object
//   quarnel-asm [OPTIONS] --check SOURCE    assemble only, write nothing
//   quarnel-asm --listing FILE SOURCE [OBJECT]  also write a listing to FILE
//
// Exit status: 0 success, 1 assembly error, 2 bad arguments or file failure.

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "asm/assembly_run.h"
#include "asm/instruction_reference.h"
#include "asm/listing.h"
#include "asm/object_output.h"
#include "cli/command_line.h"
#include "cli/printing_sink.h"
#include "cli/standard_output.h"
#include "cli/status_line.h"

namespace {

constexpr int exitSuccess = 0;
constexpr int exitAssemblyError = 1;
constexpr int exitUsage = 2;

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
  using namespace quarnel;
  const cli::CommandLine line =
      cli::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (line.help) {
    std::fputs(cli::usageText, stdout);
    return exitSuccess;
  }
  if (line.version) {
    std::fputs("quarnel-asm " QUARNEL_VERSION "\n", stdout);
    return exitSuccess;
  }
  if (line.instructions) {
    const std::string reference = instructionReference();
    return std::fwrite(reference.data(), 1, reference.size(), stdout) == reference.size() &&
                   std::fflush(stdout) == 0
               ? exitSuccess
               : exitUsage;
  }
  if (!line.error.empty()) {
    std::fprintf(stderr, "quarnel-asm: %s\n%s", line.error.c_str(), cli::usageText);
    return exitUsage;
  }

  AssemblySettings settings;
  settings.compileMode = line.check ? CompileMode::CompileWindow : CompileMode::CompileToDisk;
  settings.linePauseCount = 0;

  cli::StatusLine status(stderr, ::isatty(STDERR_FILENO) == 1);
  NoProgressWindow noProgress;
  ProgressWindow& progress = line.progress ? static_cast<ProgressWindow&>(status) : noProgress;
  // An object sent to standard output (`quarnel-asm prog.asm /dev/stdout | xxd`)
  // keeps that stream to itself: the messages go to standard error.
  std::FILE* messages = !line.check && cli::namesStandardOutput(line.object) ? stderr : stdout;
  cli::PrintingSink sink(messages, line.diagnostics ? stderr : nullptr,
                         line.progress ? &status : nullptr);
  if (line.sourceIsStandardInput) sink.nameFile(line.source, "<stdin>");

  const std::string& listingName = line.listingFile;
  // The listing must not take the place of a file of the run.
  if (!listingName.empty() &&
      (sameFile(listingName, line.source) || (!line.check && sameFile(listingName, line.object)))) {
    sink.showMessage("\rLe listing écraserait un fichier de la compilation\r" + listingName + "\r");
    return exitUsage;
  }
  Listing listing;
  switch (runAssembly(line.source, line.object, settings, sink, progress, nullptr,
                      listingName.empty() ? nullptr : &listing)) {
    case RunOutcome::Succeeded:
      if (!listingName.empty() && !writeListing(listingName, listing, sink)) return exitUsage;
      return exitSuccess;
    case RunOutcome::AssemblyFailed:
      return exitAssemblyError;
    case RunOutcome::FileFailed:
    case RunOutcome::Stopped:  // its progress never asks to stop
      return exitUsage;
  }
  return exitUsage;
}
