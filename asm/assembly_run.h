#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "asm/assembly_error.h"
#include "asm/assembly_settings.h"
#include "asm/digit_buffer.h"
#include "asm/error_code.h"
#include "asm/message_sink.h"
#include "asm/nibble_image.h"
#include "asm/padded_line.h"
#include "asm/progress_window.h"
#include "asm/statement_memo.h"
#include "asm/symbol_table.h"

namespace quarnel {

class Listing;
class SourceText;

/// How a run ended, for callers that need more than the message boxes (the
/// command-line assembler's exit status).
enum class RunOutcome : std::uint8_t {
  Succeeded,
  AssemblyFailed,  ///< an assembly error or an undefined label was reported
  FileFailed,      ///< a file of the run could not be opened, read or written
  Stopped,         ///< the progress window asked the run to stop; nothing was reported
};

/// All state of one assembly run, changed by the line loop alone: a
/// statement is encoded by encodeStatement (encoders.h), a function of the
/// statement and of what it reads of the run, and the loop applies its
/// result (applyStatementResult); includes and constant definitions are the
/// loop's own.
class AssemblyRun {
 public:
  AssemblyRun(const AssemblySettings& settings, MessageSink& messages, ProgressWindow& progress);

  AssemblyRun(const AssemblyRun&) = delete;
  AssemblyRun& operator=(const AssemblyRun&) = delete;

  // Run-wide counters and flags.
  std::uint32_t lineNumber = 0;     ///< lines read so far over all files of the run
  bool awaitingTestReturn = false;  ///< the next statement must be GOYES or RTNYES
  int includeDepth = 0;             ///< source includes currently open

  // Where the line being handled was read, for the structured errors.
  std::vector<std::string> fileNames;  ///< every source file opened, as opened
  std::uint32_t currentFile = 0;       ///< index into fileNames
  std::uint32_t currentFileLine = 0;   ///< the line within that file, from 1
  /// Where the first error is handed to the caller; null when not wanted.
  AssemblyError* firstError = nullptr;

  /// The file a compile-to-disk run will write (links followed); empty when
  /// it writes none or writes to a device or pipe. No include may name it.
  std::string objectTarget;
  /// An include named the object file: it is a source then, and stays.
  bool objectIncluded = false;

  // Texts shown by the progress windows.
  std::string progressName;
  std::string progressLine;

  // The statement being handled.
  PaddedLine lineRest;  ///< what the scanner has not yet cut off the line
  /// Unchanged copy of the line, quoted by errors. It is copied from
  /// `lineText` only when it is needed (keepMessageLine), not for every line.
  std::string messageLine;
  std::string_view lineText;  ///< the line being handled, as read; empty when copied
  /// The statement's two tokens, views into the line being handled (which
  /// stays valid while its statement is handled). A quoted token that meets
  /// the end of the line lacks its closing quote: quotedText reads both kinds.
  std::string_view mnemonic;
  std::string_view operand;
  DigitBuffer statementDigits;
  /// Statements of the run already encoded, by their text.
  StatementMemo statementMemo;

  NibbleImage image;
  SymbolTable symbols;
  /// The references a label definition has just resolved (kept here so that
  /// its storage serves every definition of the run).
  std::vector<ResolvedReference> resolvedReferences;

  /// Records every line for a listing when set; null for none.
  Listing* listing = nullptr;

  const AssemblySettings settings;
  MessageSink& messages;
  ProgressWindow& progress;

  std::uint16_t locationCounter() const { return image.locationCounter(); }

  /// True once an error was reported or the run was stopped: every line
  /// loop of the run, the includes' too, ends then.
  bool errorFlag() const { return errorFlag_; }
  /// The errors reported so far.
  std::uint16_t errorCount() const { return errorCount_; }
  /// The progress window asked the run to stop.
  bool stopped() const { return stopped_; }
  /// Stops the run at the line being read.
  void stop() {
    stopped_ = true;
    errorFlag_ = true;
  }

  /// Shows the error box for the current line, sets errorFlag and counts the
  /// error; after every tenth error one more, empty, framed box follows.
  void reportError(ErrorCode code);
  /// Copies `lineText` into `messageLine` (once per line): before an error
  /// quotes it, and before the storage of the line goes away.
  void keepMessageLine() {
    if (lineText.data() == nullptr) return;
    messageLine.assign(lineText);
    lineText = {};
  }
  /// Reports a label still pending at the end of the run: the message names
  /// it, the structured error points at its reference.
  void reportUndefinedLabel(const SymbolEntry& reference);
  /// Shows a carriage return, the text and a carriage return as one message.
  void showFramedMessage(std::string_view text);
  /// Reports a failure outside the assembly itself (a file that cannot be
  /// opened or written): the text is shown framed and counts as an error.
  void reportFileFailure(std::string_view text);

  /// Appends digits to the image, or reports ProgramTooLong when they would
  /// pass its capacity (then nothing is appended).
  void emitDigits(std::string_view digits);
  /// The same for a statement's digits; inline, as it runs for nearly every
  /// statement line.
  void emitDigits(const DigitBuffer& digits) {
    if (!image.hasRoomFor(digits.size())) {
      reportError(ErrorCode::ProgramTooLong);
      return;
    }
    image.emitDigits(digits);
  }

  bool fileFailed() const { return fileFailed_; }

 private:
  /// Hands the error to the sink and, if it is the run's first, to the caller.
  void noteError(ErrorCode code, std::uint32_t fileIndex, std::uint32_t fileLine,
                 std::string_view text);

  bool fileFailed_ = false;
  // Changed only by the reports and stop() above: an error always counts.
  std::uint16_t errorCount_ = 0;
  bool errorFlag_ = false;
  bool stopped_ = false;
};

/// Assembles the source file; in compile-to-disk mode writes the object file.
/// Everything the user learns is shown through `messages`. When the run stops
/// on an assembly error (an undefined label included) and `firstError` is
/// given, the first error is stored there; otherwise it is left untouched.
/// With a `listing`, the run records its lines into it and, when it
/// succeeds, finishes it.
///
/// The object is built beside its file under a temporary name and renamed
/// into place only when the run succeeds; a symbolic link is followed; a
/// device or pipe is opened and written only at the end of a successful run.
RunOutcome runAssembly(const std::string& sourceName, const std::string& objectName,
                       const AssemblySettings& settings, MessageSink& messages,
                       ProgressWindow& progress, AssemblyError* firstError = nullptr,
                       Listing* listing = nullptr);

/// Assembles every line of an open source text until its end or the first
/// error, with a progress window of its own. Serves the main source and each
/// source include.
void assembleLines(AssemblyRun& run, const std::string& fileName, SourceText& source);

}  // namespace quarnel
