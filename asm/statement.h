#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "asm/assembly_run.h"
#include "asm/source_text.h"
#include "asm/statement_result.h"
#include "asm/symbols.h"
#include "asm/token_span.h"

namespace quarnel {

/// Counts the line, makes it the one errors quote (as a view, copied only
/// when an error needs it) and points `lineRest` at its first token; true
/// when that makes the line a comment.
[[gnu::always_inline]] inline bool beginLine(AssemblyRun& run, PaddedLine line) {
  run.countLines(1);
  run.setMessageLine(line);
  run.setLineRest(line.from(skipIndentation(line)));
  return isCommentMnemonic(run.lineRest());
}

/// The statement of a line whose first token, at `run.lineRest()`, is its
/// mnemonic: its tokens, its dispatch and its digits.
void scanStatement(AssemblyRun& run, PaddedLine line);

/// A line whose first token, at `run.lineRest()`, is a label field: the label
/// is defined, then the statement after it handled.
void scanLabelLine(AssemblyRun& run, PaddedLine line);

/// A line once beginLine has counted it: a comment gives no digits (then
/// true), a label field or a mnemonic is handled.
[[gnu::always_inline]] inline bool scanBegunLine(AssemblyRun& run, PaddedLine line, bool comment) {
  if (comment) return true;
  if (isLabelField(run.lineRest())) {
    scanLabelLine(run, line);
  } else {
    scanStatement(run, line);
  }
  return false;
}

/// processLine for a run that writes a listing: the line's record around
/// its own work.
void processListedLine(AssemblyRun& run, PaddedLine line);

/// Handles a line: counts it, splits it into label field, mnemonic and
/// operand, defines the label, dispatches the statement and appends its
/// digits to the image unless an error was reported. The line must stay
/// valid while its statement is handled. True when the line was a comment
/// (in a run that writes no listing).
/// Inline: it runs once per line, and a comment line (blank, or a first
/// token starting with "*") ends here.
[[gnu::always_inline]] inline bool processLine(AssemblyRun& run, PaddedLine line) {
  if (run.listing() != nullptr) {
    processListedLine(run, line);
    return false;
  }
  return scanBegunLine(run, line, beginLine(run, line));
}

/// What processLine does for `count` lines in a row that a caller has
/// handled itself, the last of them `last`: comment lines, or lone labels
/// defined with defineLoneLabel. They count, and give no digits.
void processSkippedLines(AssemblyRun& run, std::size_t count, PaddedLine last);

/// Takes the lines of a run that the line loop handles in bulk: comment
/// lines (which processLine would only count) and lone labels, which are
/// defined (defineLoneLabel). False leaves the line to processLine. Inline:
/// it runs once per line of such a run.
class BulkLineTaker {
 public:
  explicit BulkLineTaker(AssemblyRun& run) : run_(run) {}
  [[gnu::always_inline]] bool operator()(PaddedLine line) {
    // The first byte tells most lines apart (a padded line has one to read,
    // its line end when it is empty).
    const char first = line.data()[0];
    if (first == ':') {
      afterComment_ = false;
      return defineLoneLabel(run_, line);
    }
    if (first == '*' || line.empty()) {
      afterComment_ = true;
      return true;
    }
    // An indented comment or a blank line is looked for only after a
    // comment line: a statement line starts with blanks too, and would pay
    // for the attempt at the end of every run of labels. Its indentation is
    // skipped a block at a time, as beginLine does.
    return afterComment_ && isTokenSeparator(first) &&
           isCommentMnemonic(line.from(skipIndentation(line)));
  }

 private:
  AssemblyRun& run_;
  bool afterComment_ = false;
};

/// The lines with which the line loop starts a run of bulk lines
/// (BulkLineTaker), told by their first byte: "*" and an empty line's line
/// feed for comment blocks, ":" for tables of lone labels. Other comment
/// lines (indented, blank) are taken within a run but start none: a
/// statement line starts with blanks too, and would pay for the attempt.
class BulkLines {
 public:
  /// With `none`, no line starts a run: every line goes through processLine.
  explicit BulkLines(bool none) {
    if (none) return;
    for (const char c : {'*', '\n', ':'}) starts_[static_cast<unsigned char>(c)] = true;
  }
  bool startsRun(char first) const { return starts_[static_cast<unsigned char>(first)]; }
  /// The lines of a run that the reader counts a chunk at a time instead of
  /// handing them out: comment lines that start with "*", and empty lines.
  /// BulkLineTaker takes every one of them.
  static constexpr LineStarts counted{'*', true};

 private:
  std::array<bool, 256> starts_{};
};

/// Finds the statement's form and encodes it into `result` (an empty one),
/// or reports an error; an include or a constant definition is done here and
/// gives no digits. True when its digits followed from its text alone.
bool dispatchStatement(AssemblyRun& run, StatementResult& result);

/// What a statement's encoding found, applied to the run: its errors are
/// reported in order; without one, the label its digits wait for is entered
/// with the place of the line. The digits stay in the result, for the line
/// to emit.
void applyFoundOrWaiting(AssemblyRun& run, const StatementResult& result);
/// Inline: most statements find nothing to apply.
inline void applyStatementResult(AssemblyRun& run, const StatementResult& result) {
  if (result.failed() || result.waits) applyFoundOrWaiting(run, result);
}

}  // namespace quarnel
