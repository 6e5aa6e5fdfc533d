// quarnel-asm: the assembler without the environment.
//
//   quarnel-asm [OPTIONS] SOURCE [OBJECT]   assemble and write the object
//   quarnel-asm [OPTIONS] --check SOURCE    assemble only, write nothing
//
// Exit status: 0 success, 1 assembly error, 2 bad arguments or file failure.

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "asm/assembly_run.h"
#include "cli/command_line.h"
#include "cli/printing_sink.h"
#include "cli/status_line.h"

namespace {

constexpr int exitSuccess = 0;
constexpr int exitAssemblyError = 1;
constexpr int exitUsage = 2;

}  // namespace

int main(int argc, char** argv) {
  using namespace quarnel;
  const cli::CommandLine line =
      cli::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (line.help) {
    std::fputs(cli::usageText, stdout);
    return exitSuccess;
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
  cli::PrintingSink sink(stdout, line.diagnostics ? stderr : nullptr,
                         line.progress ? &status : nullptr);
  if (line.sourceIsStandardInput) sink.nameFile(line.source, "<stdin>");

  switch (runAssembly(line.source, line.object, settings, sink, progress)) {
    case RunOutcome::Succeeded:
      return exitSuccess;
    case RunOutcome::AssemblyFailed:
      return exitAssemblyError;
    case RunOutcome::FileFailed:
      return exitUsage;
  }
  return exitUsage;
}
