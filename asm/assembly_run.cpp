#include "asm/assembly_run.h"

#include "asm/encoders.h"
#include "asm/listing.h"
#include "asm/object_output.h"
#include "asm/source_text.h"
#include "asm/statement.h"
#include "asm/statement_result.h"
#include "asm/symbols.h"
#include "asm/text_helpers.h"

namespace quarnel {
namespace {

constexpr ProgressBounds progressBounds{20, 16, 60, 22};
constexpr char progressTitle[] = "Compilation...";
constexpr std::uint32_t lengthFieldAddress = 21;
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
  const std::string lines = decimalText(run.lineNumber());
  if (run.settings().compileMode == CompileMode::CompileToDisk) {
    return "  Compilation(" + lines + " lignes): OK\r" +
           "  Fichier Source: " + nameAndExtension(sourceName) + "\r" +
           "  Fichier Objet:  " + nameAndExtension(objectName);
  }
  return "   Compilation(" + lines + " lignes): OK\r" + "   Fichier: fenêtre courante";
}

}  // namespace

AssemblyRun::AssemblyRun(const AssemblySettings& runSettings, MessageSink& messageSink,
                         ProgressWindow& progressWindow, AssemblyError* firstError,
                         Listing* listing)
    : settings_(runSettings),
      messages_(messageSink),
      progress_(progressWindow),
      firstError_(firstError),
      listing_(listing) {}

void AssemblyRun::openProgress(const std::string& fileName) {
  progressName_ = settings_.compileMode == CompileMode::CompileToDisk ? "la fenêtre courante"
                                                                      : nameAndExtension(fileName);
  progress_.open(progressBounds, progressTitle);
}

void AssemblyRun::noteError(ErrorCode code, std::uint32_t fileIndex, std::uint32_t fileLine,
                            std::string_view text) {
  AssemblyError error;
  error.code = code;
  if (fileIndex < fileNames_.size()) error.fileName = fileNames_[fileIndex];
  error.fileLine = fileLine;
  messages_.noteError(error, text);
  if (firstError_ && !errorFlag_) *firstError_ = std::move(error);
}

void AssemblyRun::reportError(ErrorCode code) {
  keepMessageLine();
  noteError(code, place_.file, place_.line, errorMessage(code));
  const std::string text = "ERREUR lors de la compilation\rligne " + decimalText(lineNumber_) +
                           ": " + std::string(errorMessage(code)) + "\r--> " + messageLine_ + "\r";
  messages_.showMessage(cutText(text));
  errorFlag_ = true;
  ++errorCount_;
  if (errorCount_ % errorsPerEmptyBox == 0) showFramedMessage("");
}

void AssemblyRun::reportUndefinedLabel(const SymbolEntry& reference) {
  const std::string label =
      "Label" + reference.name + std::string(errorMessage(ErrorCode::UndefinedLabel));
  noteError(ErrorCode::UndefinedLabel, reference.fileIndex, reference.fileLine, label);
  messages_.showMessage(cutText("\r" + label + "\r"));
  errorFlag_ = true;
  ++errorCount_;
}

void AssemblyRun::showFramedMessage(std::string_view text) {
  messages_.showMessage(cutText("\r" + std::string(text) + "\r"));
}

void AssemblyRun::reportFileFailure(std::string_view text) {
  showFramedMessage(text);
  errorFlag_ = true;
  fileFailed_ = true;
  ++errorCount_;
}

void AssemblyRun::emitDigits(std::string_view digits) {
  if (!image_.hasRoomFor(digits.size())) {
    reportError(ErrorCode::ProgramTooLong);
    return;
  }
  image_.emitDigits(digits);
}

void assembleLines(AssemblyRun& run, const std::string& fileName, SourceText& source) {
  ProgressLineCount progressCount;
  bool textIsOurs = false;
  const bool showsLines = run.progressShowsLines();
  const std::uint16_t pauseCount = run.settings().linePauseCount;
  std::uint32_t ownLineCount = 0;
  const AssemblyRun::FilePlace outer = run.enterFile(fileName);
  run.openProgress(fileName);
  // A progress line, a pause or a listing needs each line on its own.
  // Otherwise a run of comment lines (the most common lines of commented
  // listings) or of lone labels (a table of entry points) is taken in one
  // go, from its first line on.
  const bool eachLine = showsLines || pauseCount != 0 || run.listing() != nullptr;
  const BulkLines bulk(eachLine);
  while (!source.atEnd() && !run.errorFlag()) {
    if (bulk.startsRun(source.nextByte())) {
      // A line that stops the run (a label with a statement, a name in use,
      // a line the reader leaves to readLine) goes on below.
      PaddedLine last;
      const std::size_t count = source.takeLines(BulkLines::counted, BulkLineTaker(run), last);
      if (count != 0) {
        ownLineCount += static_cast<std::uint32_t>(count);
        run.setFileLine(ownLineCount);
        processSkippedLines(run, count, last);
        continue;
      }
    }
    ++ownLineCount;
    run.setFileLine(ownLineCount);
    if (eachLine) {
      if (showsLines) {
        run.redrawProgress(progressCount, textIsOurs);
        if (run.stopRequested()) {
          run.stop();
          break;
        }
      }
      if (pauseCount != 0) pause(pauseCount);
    }
    const PaddedLine line = source.readLine();
    if (source.tooLarge()) break;  // the line was cut by the limit
    const std::uint32_t linesBefore = run.lineNumber();
    processLine(run, line);
    // Else an include has run its own loop (and progress line).
    if (showsLines) textIsOurs = run.lineNumber() == linesBefore + 1;
  }
  run.keepMessageLine();  // the block that holds the last line goes away with the source
  if (source.tooLarge() && !run.errorFlag()) {
    run.reportFileFailure("Fichier source trop grand (plus de 64 Mio)\r" + fileName);
  } else if (source.readFailed() && !run.errorFlag()) {
    run.reportFileFailure("Erreur de lecture du fichier\r" + fileName);
  }
  run.closeProgress();
  run.leaveFile(outer);
}

RunOutcome runAssembly(const std::string& sourceName, const std::string& objectName,
                       const AssemblySettings& settings, MessageSink& messages,
                       ProgressWindow& progress, AssemblyError* firstError, Listing* listing) {
  AssemblyRun run(settings, messages, progress, firstError, listing);
  const bool toDisk = settings.compileMode == CompileMode::CompileToDisk;

  StatementResult signature;
  appendAsciiNibbles("HPHP48-M", signature);
  run.emitDigits(signature.digits);
  run.emitDigits("CCD2000000");

  SourceText source;
  if (!source.open(sourceName, settings.regularFilesOnly)) {
    run.reportFileFailure("Impossible d'ouvrir le fichier source\r" + sourceName);
    return RunOutcome::FileFailed;
  }
  // A source that has defined so many names in so many of its bytes likely
  // holds as many again in proportion: the symbol index grows to that at
  // once instead of doubling up to it.
  run.symbols().setNameEstimate([&source](std::size_t names) -> std::size_t {
    const std::uint64_t read = source.bytesRead();
    if (source.knownSize() == 0 || read == 0) return 0;
    return static_cast<std::size_t>(static_cast<double>(names) *
                                    static_cast<double>(source.knownSize()) /
                                    static_cast<double>(read));
  });
  ObjectOutput object;
  if (toDisk) {
    // Where only regular files are read, none other is written either: a
    // FIFO would hold the run up at its end until something read it.
    if (!object.prepare(objectName) || (settings.regularFilesOnly && object.isSpecial())) {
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
      run.setObjectTarget(object.target());
    }
  }

  assembleLines(run, sourceName, source);
  run.symbols().setNameEstimate(nullptr);  // the source goes before the table

  if (!run.errorFlag()) {
    if (const SymbolEntry* unresolved = run.symbols().findUnresolved()) {
      run.reportUndefinedLabel(*unresolved);
    }
  }
  if (!run.errorFlag()) {
    const auto length = static_cast<std::uint16_t>(run.locationCounter() - lengthFieldAddress);
    run.patchDigits(lengthFieldAddress, 5, length);
    if (toDisk && !object.commit(run.image().packedBytes())) {
      run.reportFileFailure("Erreur d'écriture du fichier objet\r" + objectName);
    }
  }

  source.close();
  if (toDisk && run.errorFlag() && !run.objectIncluded()) object.discard();
  if (run.stopped()) return RunOutcome::Stopped;
  if (run.errorFlag())
    return run.fileFailed() ? RunOutcome::FileFailed : RunOutcome::AssemblyFailed;

  if (listing) listing->finish(nameAndExtension(sourceName), run.image(), run.symbols());
  run.showMessage(cutText(summaryText(run, sourceName, objectName)));
  return RunOutcome::Succeeded;
}

}  // namespace quarnel
