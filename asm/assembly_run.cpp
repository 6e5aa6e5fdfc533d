#include "asm/assembly_run.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "asm/listing.h"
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

// The progress text of one line loop: "Ligne actuelle numero " and the
// loop's count. The count is advanced on the digits of the text itself, so
// that no number is converted and no string built for every line; the text
// is written anew only when a nested loop (an include) has written its own.
class ProgressCount {
 public:
  explicit ProgressCount(std::string& text) : text_(text) {}

  void advance(bool textIsOurs) {
    ++count_;
    if (!textIsOurs || text_.size() <= prefix.size()) {
      text_.assign(prefix);
      text_ += decimalText(count_);
      return;
    }
    char* const digits = text_.data() + prefix.size();
    std::size_t i = text_.size() - prefix.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i > 0) {
      ++digits[i - 1];
    } else {
      text_.insert(prefix.size(), 1, '1');
    }
  }

 private:
  static constexpr std::string_view prefix = "Ligne actuelle numero ";
  std::string& text_;
  std::uint32_t count_ = 0;
};

bool sameFile(const std::string& first, const std::string& second) {
  if (first == second) return true;
  std::error_code error;
  return std::filesystem::equivalent(first, second, error) && !error;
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

// The object file of a compile-to-disk run: created before the first line is
// read, deleted again when the run fails.
class ObjectFile {
 public:
  ~ObjectFile() { close(); }
  bool create(const std::string& name) {
    name_ = name;
    file_ = std::fopen(name.c_str(), "wb");
    return file_ != nullptr;
  }
  bool isOpen() const { return file_ != nullptr; }
  std::FILE* handle() const { return file_; }
  /// Closes the file; false when the last writes could not be flushed.
  bool close() {
    if (!file_) return true;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    return closed;
  }
  void remove() {
    close();
    std::remove(name_.c_str());
  }

 private:
  std::string name_;
  std::FILE* file_ = nullptr;
};

}  // namespace

AssemblyRun::AssemblyRun(const AssemblySettings& runSettings, MessageSink& messageSink,
                         ProgressWindow& progressWindow)
    : settings(runSettings), messages(messageSink), progress(progressWindow) {}

void AssemblyRun::reportError(ErrorCode code) {
  keepMessageLine();
  const std::string text = "ERREUR lors de la compilation\rligne " + decimalText(lineNumber) + ": " +
                           std::string(errorMessage(code)) + "\r--> " + messageLine + "\r";
  messages.showMessage(cutText(text));
  errorFlag = true;
  ++errorCount;
  if (errorCount % errorsPerEmptyBox == 0) showFramedMessage("");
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
  ProgressCount ownLineCount(run.progressLine);
  bool textIsOurs = false;
  const bool showsLines = run.progress.showsLines();
  run.progressName = run.settings.compileMode == CompileMode::CompileToDisk ? "la fenêtre courante"
                                                                            : nameAndExtension(fileName);
  run.progress.open(progressBounds, progressTitle);
  while (!source.atEnd() && !run.errorFlag) {
    if (showsLines) {
      ownLineCount.advance(textIsOurs);
      run.progress.redraw(run.progressName, run.progressLine);
    }
    if (run.settings.linePauseCount != 0) pause(run.settings.linePauseCount);
    const std::string_view line = source.readLine();
    if (source.tooLarge()) break;  // the line was cut by the limit
    const std::uint32_t linesBefore = run.lineNumber;
    processLine(run, line);
    textIsOurs = run.lineNumber == linesBefore + 1;  // else an include has run its own loop
  }
  run.keepMessageLine();  // the block that holds the last line goes away with the source
  if (source.tooLarge() && !run.errorFlag) {
    run.reportFileFailure("Fichier source trop grand (plus de 64 Mio)\r" + fileName);
  } else if (source.readFailed() && !run.errorFlag) {
    run.reportFileFailure("Erreur de lecture du fichier\r" + fileName);
  }
  run.statementDigits.clear();
  run.progress.close();
}

RunOutcome runAssembly(const std::string& sourceName, const std::string& objectName,
                       const AssemblySettings& settings, MessageSink& messages,
                       ProgressWindow& progress, Listing* listing) {
  AssemblyRun run(settings, messages, progress);
  run.listing = listing;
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
  ObjectFile object;
  if (toDisk) {
    // Creating the object would truncate the source before it is read.
    if (sameFile(sourceName, objectName)) {
      run.reportFileFailure("Le fichier objet écraserait le fichier source\r" + sourceName);
      return RunOutcome::FileFailed;
    }
    if (!object.create(objectName)) {
      run.reportFileFailure("Impossible de créer le fichier objet\r" + objectName);
      return RunOutcome::FileFailed;
    }
  }

  assembleLines(run, sourceName, source);

  if (!run.errorFlag) {
    if (const SymbolEntry* unresolved = run.symbols.findUnresolved()) {
      run.messages.showMessage(cutText("\rLabel" + unresolved->name + "appelé mais pas déclaré!\r"));
      run.errorFlag = true;
      ++run.errorCount;
    }
  }
  if (!run.errorFlag) {
    const auto length = static_cast<std::uint16_t>(run.locationCounter() - lengthFieldAddress);
    run.image.patchDigits(lengthFieldAddress, 5, formatAddress5(length));
    if (toDisk && (!writeObject(run.image, object.handle()) || !object.close())) {
      run.reportFileFailure("Erreur d'écriture du fichier objet\r" + objectName);
    }
  }

  source.close();
  if (toDisk) {
    if (run.errorFlag) {
      object.remove();
    } else {
      object.close();
    }
  }
  if (run.errorFlag) return run.fileFailed() ? RunOutcome::FileFailed : RunOutcome::AssemblyFailed;

  if (listing) listing->finish(nameAndExtension(sourceName), run.image, run.symbols);
  run.messages.showMessage(cutText(summaryText(run, sourceName, objectName)));
  return RunOutcome::Succeeded;
}

}  // namespace quarnel
