#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "asm/assembly_run.h"
#include "asm/statement_result.h"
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

/// True for a line that processLine takes as a comment: blank, or its first
/// token starts with "*". Inline: it runs once per line of a comment block.
inline bool isCommentLine(std::string_view line) {
  // beginLine's rule read in one loop rather than skipSeparators and
  // isCommentMnemonic in turn: the line is read once.
  for (const char c : line) {
    if (c == '*') return true;
    if (!isTokenSeparator(c)) return false;
  }
  return true;
}

/// What processLine does for `count` lines in a row that a caller has
/// handled itself, the last of them `last`: comment lines, or lone labels
/// defined with defineLoneLabel. They count, and give no digits.
void processSkippedLines(AssemblyRun& run, std::size_t count, PaddedLine last);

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
