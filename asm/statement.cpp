#include "asm/statement.h"

#include "asm/assembly_run.h"
#include "asm/encoders.h"
#include "asm/listing.h"
#include "asm/source_text.h"
#include "asm/statement_forms.h"
#include "asm/symbols.h"
#include "asm/token_span.h"

namespace quarnel {
// Out of line: a comment line (the most common line of commented listings)
// then runs none of it and saves none of the registers it needs.
void scanStatement(AssemblyRun& run, PaddedLine line) {
  // A statement met before in the run gives the digits it gave then, when
  // they followed from its text alone. Whether it may is asked before it is
  // dispatched (an include runs whole files of statements of its own), of
  // its first character, which is the mnemonic's: the forms that begin with
  // it say whether any of them is remembered.
  const PaddedLine rest = run.lineRest();
  const bool memorable = !run.awaitingTestReturn() && !run.errorFlag() && !rest.empty() &&
                         mayRecallStatementStartingWith(rest[0]);
  // A short line is recalled by its whole rest, before any token is cut.
  if (memorable && run.emitRecalledLineRest(rest)) {
    run.clearTokens();
    return;
  }
  std::string_view mnemonic;
  std::string_view operand;
  PaddedLine uncut = rest;  // the memo keeps `rest` as it was
  cutTwoTokens(line, uncut, mnemonic, operand);
  run.setTokens(mnemonic, operand);
  if (memorable && run.emitRecalledStatement(mnemonic, operand)) return;
  StatementResult result;
  const bool textOnly = dispatchStatement(run, result);
  if (run.errorFlag()) return;
  if (memorable && textOnly) {
    run.rememberStatement(mnemonic, operand, rest, result.digits);
  }
  if (!result.digits.empty()) run.emitDigits(result.digits);
}

void scanLabelLine(AssemblyRun& run, PaddedLine line) {
  // The label field is defined from the line itself: most label lines hold
  // nothing else, and no token is copied for them.
  const PaddedLine afterLabel = run.lineRest().from(defineLabelField(run, run.lineRest()));
  // A label alone on its line (most label lines) ends the line here: its
  // empty statement is a comment, which would only clear the tokens, so
  // none is cut nor the statement dispatched.
  const std::size_t next = skipSeparators(afterLabel, 0);
  if (next == afterLabel.size()) {
    run.setLineRest(afterLabel);
    run.clearTokens();
    return;
  }
  run.setLineRest(afterLabel.from(next));
  scanStatement(run, line);
}

void processListedLine(AssemblyRun& run, PaddedLine line) {
  const std::uint32_t address = run.locationCounter();
  const std::size_t record =
      run.listing()->addLine(run.lineNumber() + 1, run.includeDepth(), address, line);
  scanBegunLine(run, line, beginLine(run, line));
  // A source include lists its own lines after its statement, which adds no
  // digits of its own; an object include's digits belong to its line.
  const bool includedLines = run.listing()->lineCount() != record + 1;
  run.listing()->setDigitCount(record, includedLines ? 0 : run.locationCounter() - address);
}

void processSkippedLines(AssemblyRun& run, std::size_t count, PaddedLine last) {
  run.countLines(static_cast<std::uint32_t>(count - 1));
  beginLine(run, last);
}

bool dispatchStatement(AssemblyRun& run, StatementResult& result) {
  const std::string_view mnemonic = run.mnemonic();
  if (isCommentMnemonic(mnemonic)) return false;
  const bool afterTest = run.awaitingTestReturn();
  const StatementForm form = findStatementForm(mnemonic, afterTest);
  // A test is written with "?"; the statement after it must be GOYES or
  // RTNYES, whose forms are found only then.
  if (afterTest) {
    run.setAwaitingTestReturn(false);
  } else if (mnemonic[0] == '?') {
    run.setAwaitingTestReturn(true);
  }
  if (!form) {
    run.reportError(afterTest ? ErrorCode::TestReturnExpected : ErrorCode::UnknownInstruction);
    return false;
  }
  switch (form.group->operand) {  // what changes the run is done here
    case OperandKind::SourceFile:
    case OperandKind::ObjectFile:
      includeSource(run);
      return false;
    case OperandKind::ConstantValue:
      defineConstant(run);
      return false;
    default:
      break;
  }
  encodeStatement(form, run.operand(), StatementContext{run.symbols(), run.locationCounter()},
                  result);
  applyStatementResult(run, result);
  return form.group->state == StateUse::TextOnly;
}

void applyFoundOrWaiting(AssemblyRun& run, const StatementResult& result) {
  for (std::size_t i = 0; i < result.errorCount(); ++i) run.reportError(result.error(i));
  if (result.failed()) return;
  WaitingReference reference = result.waiting;
  reference.fileIndex = run.currentFile();
  reference.fileLine = run.currentFileLine();
  run.symbols().addPending(result.waitingName, reference);
}

}  // namespace quarnel
