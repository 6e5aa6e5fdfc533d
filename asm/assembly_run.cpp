#include "asm/assembly_run.h"

#include "asm/object_output.h"
#include "asm/source_text.h"
#include "asm/statement.h"
#include "asm/text_helpers.h"

namespace quarnel {
namespace {

constexpr ProgressBounds progressBounds{20, 16, 60, 22};
constexpr char progressTitle[] = "Compilation...";
constexpr std::uint32_t lengthFieldAddress = 21;
constexpr std::size_t maxAsciiLength = 127;
constexpr std::uint16_t errorsPerEmptyBox = 10;

// The busy pause after each progress update. The counter is volatile so that
// the loop really runs; with a count of 0 it costs nothing.
void pause(std::uint16_t count) {
  volatile std::uint32_t step = 0;
  for (std::uint32_t i = 1; i <= count; ++i) step = i;
  (void)step;
}

std::string summaryText(const AssemblyRun& run, const std::string& sourceName,
                        const std::string& objectName) {
  const std::string lines = decimalText(run.lineNumber);
  if (run.settings.compileMode == CompileMode::CompileToDisk) {
    return "  Compilation(" + lines + " lignes): OK\r" + "  Fichier Source: " +
           nameAndExtension(sourceName) + "\r" + "  Fichier Objet:  " + nameAndExtension(objectName);
  }
  return "   Compilation(" + lines + " lignes): OK\r" + "   Fichier: fenêtre courante";
}

}  // namespace

AssemblyRun::AssemblyRun(const AssemblySettings& runSettings, MessageSink& messageSink,
                         ProgressWindow& progressWindow)
    : settings(runSettings), messages(messageSink), progress(progressWindow) {}

void AssemblyRun::noteError(ErrorCode code, std::uint32_t fileIndex, std::uint32_t fileLine,
                            std::string_view text) {
  AssemblyError error;
  error.code = code;
  if (fileIndex < fileNames.size()) error.fileName = fileNames[fileIndex];
  error.fileLine = fileLine;
  messages.noteError(error, text);
  if (firstError && !errorFlag) *firstError = std::move(error);
}

void AssemblyRun::reportError(ErrorCode code) {
  noteError(code, currentFile, currentFileLine, errorMessage(code));
  const std::string text = "ERREUR lors de la compilation\rligne " + decimalText(lineNumber) + ": " +
                           std::string(errorMessage(code)) + "\r--> " + messageLine + "\r";
  messages.showMessage(cutText(text));
  errorFlag = true;
  ++errorCount;
  if (errorCount % errorsPerEmptyBox == 0) showFramedMessage("");
}

void AssemblyRun::reportUndefinedLabel(const SymbolEntry& reference) {
  const std::string label =
      "Label" + reference.name + std::string(errorMessage(ErrorCode::UndefinedLabel));
  noteError(ErrorCode::UndefinedLabel, reference.fileIndex, reference.fileLine, label);
  messages.showMessage(cutText("\r" + label + "\r"));
  errorFlag = true;
  ++errorCount;
}

void AssemblyRun::showFramedMessage(std::string_view text) {
  messages.showMessage(cutText("\r" + std::string(text) + "\r"));
}

void AssemblyRun::reportFileFailure(std::string_view text) {
  showFramedMessage(text);
  errorFlag = true;
  fileFailed_ = true;
  ++errorCount;
}

void AssemblyRun::emitDigits(std::string_view digits) {
  if (!image.hasRoomFor(digits.size())) {
    reportError(ErrorCode::ProgramTooLong);
    return;
  }
  image.emitDigits(digits);
}

void asciiToNibbles(AssemblyRun& run, std::string& text) {
  if (text.size() > maxAsciiLength) {
    run.reportError(ErrorCode::ArgumentTooLong);
    return;
  }
  text = textToNibbles(text);
}

void assembleLines(AssemblyRun& run, const std::string& fileName, SourceText& source) {
  std::uint32_t ownLineCount = 0;
  const std::uint32_t outerFile = run.currentFile;
  const std::uint32_t outerFileLine = run.currentFileLine;
  run.currentFile = static_cast<std::uint32_t>(run.fileNames.size());
  run.fileNames.push_back(fileName);
  run.progressName = run.settings.compileMode == CompileMode::CompileToDisk ? "la fenêtre courante"
                                                                            : nameAndExtension(fileName);
  run.progress.open(progressBounds, progressTitle);
  while (!source.atEnd() && !run.errorFlag) {
    ++ownLineCount;
    run.currentFileLine = ownLineCount;
    run.progressLine = "Ligne actuelle numero " + decimalText(ownLineCount);
    run.progress.redraw(run.progressName, run.progressLine);
    pause(run.settings.linePauseCount);
    source.readLine(run.sourceLine);
    processLine(run);
  }
  if (source.readFailed() && !run.errorFlag) {
    run.reportFileFailure("Erreur de lecture du fichier\r" + fileName);
  }
  run.statementDigits.clear();
  run.progress.close();
  run.currentFile = outerFile;
  run.currentFileLine = outerFileLine;
}

RunOutcome runAssembly(const std::string& sourceName, const std::string& objectName,
                       const AssemblySettings& settings, MessageSink& messages,
                       ProgressWindow& progress, AssemblyError* firstError) {
  AssemblyRun run(settings, messages, progress);
  run.firstError = firstError;
  const bool toDisk = settings.compileMode == CompileMode::CompileToDisk;

  run.statementDigits = "HPHP48-M";
  asciiToNibbles(run, run.statementDigits);
  run.emitDigits(run.statementDigits);
  run.emitDigits("CCD2000000");

  SourceText source;
  if (!source.open(sourceName)) {
    run.reportFileFailure("Impossible d'ouvrir le fichier source\r" + sourceName);
    return RunOutcome::FileFailed;
  }
  ObjectOutput object;
  if (toDisk) {
    if (!object.prepare(objectName)) {
      run.reportFileFailure("Impossible de créer le fichier objet\r" + objectName);
      return RunOutcome::FileFailed;
    }
    // A device or pipe is written without truncating anything first; a file
    // would replace the source once the run is done.
    if (!object.isSpecial()) {
      if (sameFile(sourceName, object.target())) {
        run.reportFileFailure("Le fichier objet écraserait le fichier source\r" + sourceName);
        return RunOutcome::FileFailed;
      }
      run.objectTarget = object.target();
    }
  }

  assembleLines(run, sourceName, source);

  if (!run.errorFlag) {
    if (const SymbolEntry* unresolved = run.symbols.findUnresolved()) {
      run.reportUndefinedLabel(*unresolved);
    }
  }
  if (!run.errorFlag) {
    const auto length = static_cast<std::uint16_t>(run.locationCounter() - lengthFieldAddress);
    run.image.patchDigits(lengthFieldAddress, 5, formatAddress5(length));
    if (toDisk && !object.commit(run.image.packedBytes())) {
      run.reportFileFailure("Erreur d'écriture du fichier objet\r" + objectName);
    }
  }

  source.close();
  if (toDisk && run.errorFlag && !run.objectIncluded) object.discard();
  if (run.errorFlag) return run.fileFailed() ? RunOutcome::FileFailed : RunOutcome::AssemblyFailed;

  run.messages.showMessage(cutText(summaryText(run, sourceName, objectName)));
  return RunOutcome::Succeeded;
}

}  // namespace quarnel
