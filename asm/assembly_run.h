#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "asm/assembly_error.h"
#include "asm/assembly_settings.h"
#include "asm/digit_buffer.h"
#include "asm/error_code.h"
#include "asm/message_sink.h"
#include "asm/nibble_image.h"
#include "asm/padded_line.h"
#include "asm/progress_line_count.h"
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
  /// A run that hands its first error to `firstError` and records every
  /// line into `listing`, each when not null.
  AssemblyRun(const AssemblySettings& settings, MessageSink& messages, ProgressWindow& progress,
              AssemblyError* firstError = nullptr, Listing* listing = nullptr);

  AssemblyRun(const AssemblyRun&) = delete;
  AssemblyRun& operator=(const AssemblyRun&) = delete;

  /// Lines read so far over all files of the run.
  std::uint32_t lineNumber() const { return lineNumber_; }
  /// Counts `count` lines more.
  void countLines(std::uint32_t count) { lineNumber_ += count; }

  /// The next statement must be GOYES or RTNYES: a test was just written.
  bool awaitingTestReturn() const { return awaitingTestReturn_; }
  void setAwaitingTestReturn(bool awaiting) { awaitingTestReturn_ = awaiting; }

  /// Source includes currently open.
  int includeDepth() const { return includeDepth_; }
  /// An include's lines begin; leaveInclude after them.
  void enterInclude() { ++includeDepth_; }
  void leaveInclude() { --includeDepth_; }

  /// Where the line being handled was read, for the structured errors: a
  /// file (an index into the files opened) and the line within it, from 1.
  struct FilePlace {
    std::uint32_t file = 0;
    std::uint32_t line = 0;
  };
  /// The lines of a source file begin: the file is entered in the run's
  /// list, and the place of the line that opened it is answered, for
  /// leaveFile once its lines end.
  FilePlace enterFile(const std::string& fileName) {
    const FilePlace outer = place_;
    place_.file = static_cast<std::uint32_t>(fileNames_.size());
    fileNames_.push_back(fileName);
    return outer;
  }
  void leaveFile(FilePlace outer) { place_ = outer; }
  /// The line being handled is line `line` of its file.
  void setFileLine(std::uint32_t line) { place_.line = line; }
  std::uint32_t currentFile() const { return place_.file; }
  std::uint32_t currentFileLine() const { return place_.line; }
  /// The name of the file being read, as opened; empty before any.
  const std::string& currentFileName() const { return fileNames_[place_.file]; }
  /// False before the lines of any file begin.
  bool readingFile() const { return place_.file < fileNames_.size(); }

  /// The file a compile-to-disk run will write (links followed); empty when
  /// it writes none or writes to a device or pipe. No include may name it.
  const std::string& objectTarget() const { return objectTarget_; }
  void setObjectTarget(std::string target) { objectTarget_ = std::move(target); }
  /// An include named the object file: it is a source then, and stays.
  bool objectIncluded() const { return objectIncluded_; }
  void noteObjectIncluded() { objectIncluded_ = true; }

  /// Records every line for a listing; null for none.
  Listing* listing() const { return listing_; }

  /// Whether the progress window shows a line count, which is then
  /// redrawn before every line.
  bool progressShowsLines() const { return progress_.showsLines(); }
  /// A line loop begins: its progress window opens, naming the file read
  /// (or, when compiling to disk, the current window). The name stays
  /// shown until another loop, an include's, names its own file.
  void openProgress(const std::string& fileName);
  void closeProgress() { progress_.close(); }
  /// Counts one more line of the loop of `count` and redraws the progress
  /// window; the line text is shared by the loops of the run, `textIsOurs`
  /// when no nested loop has written its own since the last line.
  void redrawProgress(ProgressLineCount& count, bool textIsOurs) {
    count.advance(progressLine_, textIsOurs);
    progress_.redraw(progressName_, progressLine_);
  }
  /// The progress window asked the run to stop.
  bool stopRequested() const { return progress_.stopRequested(); }

  // The statement being handled.
  /// What the scanner has not yet cut off the line being handled.
  PaddedLine lineRest() const { return lineRest_; }
  void setLineRest(PaddedLine rest) { lineRest_ = rest; }
  /// The statement's two tokens, views into the line being handled (which
  /// stays valid while its statement is handled). A quoted token that meets
  /// the end of the line lacks its closing quote: quotedText reads both kinds.
  std::string_view mnemonic() const { return mnemonic_; }
  std::string_view operand() const { return operand_; }
  void setTokens(std::string_view mnemonic, std::string_view operand) {
    mnemonic_ = mnemonic;
    operand_ = operand;
  }
  /// A statement recalled whole, or none: no tokens.
  void clearTokens() { setTokens({}, {}); }

  // Statements of the run already encoded, by their text: one whose digits
  // follow from its text alone is remembered by its two tokens and by the
  // rest of its line; a recall emits the digits remembered.
  /// A line whose rest, kept whole, was remembered: its digits are emitted.
  bool emitRecalledLineRest(PaddedLine rest) {
    std::string_view digits;
    if (!statementMemo_.recallLineRest(rest, digits)) return false;
    if (!digits.empty()) emitDigitBlocks(digits.data(), digits.size());
    return true;
  }
  /// A statement of these two tokens was remembered: its digits are emitted.
  bool emitRecalledStatement(std::string_view mnemonic, std::string_view operand) {
    std::string_view digits;
    if (!statementMemo_.recall(mnemonic, operand, digits)) return false;
    if (!digits.empty()) emitDigitBlocks(digits.data(), digits.size());
    return true;
  }
  /// Remembers a statement's digits under both its tokens and its line's rest.
  void rememberStatement(std::string_view mnemonic, std::string_view operand, PaddedLine rest,
                         const DigitBuffer& digits) {
    statementMemo_.remember(mnemonic, operand, digits);
    statementMemo_.rememberLineRest(rest, digits);
  }
  /// Forgets every statement remembered: each is encoded anew.
  void forgetStatements() { statementMemo_ = StatementMemo{}; }

  /// The object's digits so far.
  const NibbleImage& image() const { return image_; }
  /// Writes `value` into `width` digits at `address`, low digit first.
  void patchDigits(std::uint32_t address, std::size_t width, std::uint32_t value) {
    image_.patchLowDigitsFirst(address, width, value);
  }
  SymbolTable& symbols() { return symbols_; }
  const SymbolTable& symbols() const { return symbols_; }
  /// Defines a label at the location counter. Answers the references it
  /// resolves (valid until the next definition), or null when the name is
  /// in use.
  [[gnu::always_inline]] const std::vector<ResolvedReference>* defineLabel(std::string_view name) {
    resolvedReferences_.clear();
    if (!symbols_.defineName(name, SymbolKind::Label, locationCounter(), resolvedReferences_)) {
      return nullptr;
    }
    return &resolvedReferences_;
  }

  const AssemblySettings& settings() const { return settings_; }
  /// Shows a message of the run's own (the summary at its end).
  void showMessage(const std::string& text) { messages_.showMessage(text); }

  std::uint16_t locationCounter() const { return image_.locationCounter(); }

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
  /// Makes the text the line that errors quote: it is kept as a view, and
  /// copied only when needed (keepMessageLine), not for every line. The
  /// text must stay valid until the next line, or keepMessageLine.
  void setMessageLine(std::string_view text) {
    static constexpr std::string_view noText = "";       // a view that is not null
    lineText_ = text.data() != nullptr ? text : noText;  // non-null: not yet copied
  }
  /// Copies the line errors quote (once per line): before an error quotes
  /// it, and before the storage of the line goes away.
  void keepMessageLine() {
    if (lineText_.data() == nullptr) return;
    messageLine_.assign(lineText_);
    lineText_ = {};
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
  /// The same for a statement's digits (a result's); inline, as it runs for
  /// nearly every statement line.
  void emitDigits(const DigitBuffer& digits) { emitDigitBlocks(digits.data(), digits.size()); }

  bool fileFailed() const { return fileFailed_; }

 private:
  /// emitDigits for `count` digits at `from` that may be copied in blocks
  /// of eight (NibbleImage::emitDigitBlocks).
  void emitDigitBlocks(const char* from, std::size_t count) {
    if (!image_.hasRoomFor(count)) {
      reportError(ErrorCode::ProgramTooLong);
      return;
    }
    image_.emitDigitBlocks(from, count);
  }

  StatementMemo statementMemo_;
  /// Hands the error to the sink and, if it is the run's first, to the caller.
  void noteError(ErrorCode code, std::uint32_t fileIndex, std::uint32_t fileLine,
                 std::string_view text);

  NibbleImage image_;
  SymbolTable symbols_;
  // The references a label definition has just resolved (kept here so that
  // its storage serves every definition of the run).
  std::vector<ResolvedReference> resolvedReferences_;
  const AssemblySettings settings_;
  MessageSink& messages_;
  ProgressWindow& progress_;
  // Texts shown by the progress windows, shared by the loops of the run.
  std::string progressName_;
  std::string progressLine_;
  // The line errors quote: a view of it as read (null once copied), and its
  // copy.
  std::string_view lineText_;
  std::string messageLine_;
  PaddedLine lineRest_;
  std::string_view mnemonic_;
  std::string_view operand_;
  std::uint32_t lineNumber_ = 0;
  bool awaitingTestReturn_ = false;
  int includeDepth_ = 0;
  std::vector<std::string> fileNames_;  ///< every source file opened, as opened
  FilePlace place_;
  AssemblyError* const firstError_;
  std::string objectTarget_;
  bool objectIncluded_ = false;
  Listing* const listing_;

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
