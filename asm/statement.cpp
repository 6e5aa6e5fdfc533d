#include "asm/statement.h"

#include "asm/assembly_run.h"
#include "asm/encoders.h"
#include "asm/listing.h"
#include "asm/source_text.h"
#include "asm/symbols.h"
#include "asm/token_span.h"

namespace quarnel {
namespace {

// cutToken's work, inlined where the scanner cuts the tokens of every line:
// as a call it cost a fifth of its own work. The token is a view into the
// line (a copy into a string was a third of a statement line's work). `rest`
// ends where `line` does; the token is searched in the whole line, so that
// the search reads it in blocks up to its end however little is left.
[[gnu::always_inline]] inline std::string_view cutTokenInline(std::string_view line,
                                                              std::string_view& rest) {
  const auto from = static_cast<std::size_t>(rest.data() - line.data());
  const TokenSpan span = findToken(line, from);
  rest = line.substr(span.end);
  return {line.data() + span.start, span.end - span.start};
}

// Statements that may be remembered by their text: not those that include
// a file, define a constant, jump, load an address or test (these read the
// location counter, a label or the test state, or change the run); the
// rest reads a label only through resolveReference, which says so.
bool readsOnlyItsText(std::string_view mnemonic) {
  if (mnemonic.empty()) return false;
  switch (mnemonic[0]) {
    case '[':
    case '=':
    case 'G':
    case 'L':
    case '?':
      return false;
    default:
      return true;
  }
}

}  // namespace

std::string nextToken(std::string& line) {
  const TokenSpan span = findToken(line);
  std::string token = tokenText(line, span);
  line.erase(0, span.end);
  return token;
}

// Out of line: a comment line (the most common line of commented listings)
// then runs none of it and saves none of the registers it needs.
void scanStatement(AssemblyRun& run, std::string_view line) {
  // A statement met before in the run gives the digits it gave then, when
  // they followed from its text alone. Whether it may is settled before it
  // is dispatched (an include runs whole files of statements of its own),
  // from its first character, which is the mnemonic's.
  const std::string_view rest = run.lineRest;
  const bool memorable = !run.awaitingTestReturn && !run.errorFlag && readsOnlyItsText(rest);
  // A short line is recalled by its whole rest, before any token is cut.
  if (memorable && run.statementMemo.recallLineRest(rest, run.statementDigits)) {
    run.mnemonic = {};
    run.operand = {};
    if (!run.statementDigits.empty()) run.emitDigits(run.statementDigits);
    return;
  }
  // Nearly every statement's two tokens lie in one block from its mnemonic.
  if (!cutTwoTokensInBlock(run.lineRest, run.mnemonic, run.operand)) {
    run.mnemonic = cutTokenInline(line, run.lineRest);
    run.operand = cutTokenInline(line, run.lineRest);
  }
  const std::string_view mnemonic = run.mnemonic;
  const std::string_view operand = run.operand;
  if (!memorable || !run.statementMemo.recall(mnemonic, operand, run.statementDigits)) {
    run.statementUsesState = false;
    dispatchStatement(run);
    if (run.errorFlag) return;
    if (memorable && !run.statementUsesState) {
      run.statementMemo.remember(mnemonic, operand, run.statementDigits);
      run.statementMemo.rememberLineRest(rest, run.statementDigits);
    }
  }
  if (!run.statementDigits.empty()) run.emitDigits(run.statementDigits);
}

void scanLabelLine(AssemblyRun& run, std::string_view line) {
  // The label field is defined from the line itself: most label lines hold
  // nothing else, and no token is copied for them.
  run.lineRest.remove_prefix(defineLabelField(run, run.lineRest));
  // A label alone on its line (most label lines) ends the line here: its
  // empty statement is a comment, which would only clear the tokens and the
  // digits, so neither is cut nor the statement dispatched.
  const std::size_t next = skipSeparators(run.lineRest, 0);
  if (next == run.lineRest.size()) {
    run.mnemonic = {};
    run.operand = {};
    run.statementDigits.clear();
    return;
  }
  run.lineRest.remove_prefix(next);
  scanStatement(run, line);
}

void processListedLine(AssemblyRun& run, std::string_view line) {
  const std::uint32_t address = run.locationCounter();
  const std::size_t record =
      run.listing->addLine(run.lineNumber + 1, run.includeDepth, address, line);
  scanBegunLine(run, line, beginLine(run, line));
  // A source include lists its own lines after its statement, which adds no
  // digits of its own; an object include's digits belong to its line.
  const bool includedLines = run.listing->lineCount() != record + 1;
  run.listing->setDigitCount(record, includedLines ? 0 : run.locationCounter() - address);
}

void processLine(AssemblyRun& run) {
  // The line gets the padding the reader's lines have.
  run.paddedLine.assign(run.sourceLine);
  run.paddedLine.append(SourceText::readablePadding, '\0');
  processLine(run, std::string_view(run.paddedLine.data(), run.sourceLine.size()));
  run.keepMessageLine();  // the next test line may move the padded line
}

void processSkippedLines(AssemblyRun& run, std::size_t count, std::string_view last) {
  run.lineNumber += static_cast<std::uint32_t>(count - 1);
  beginLine(run, last);
  run.statementDigits.clear();
}

void dispatchStatement(AssemblyRun& run) {
  run.statementDigits.clear();
  const std::string_view mnemonic = run.mnemonic;
  if (isCommentMnemonic(mnemonic)) return;
  if (run.awaitingTestReturn) {
    encodeTestReturn(run);
    return;
  }
  // A first character handled here for more than the text's sake must be
  // one that readsOnlyItsText refuses too.
  switch (mnemonic[0]) {
    case '[':
      includeSource(run);
      return;
    case '=':
      defineConstant(run);
      return;
    case 'G':
      encodeJump(run);
      return;
    case 'L':
      encodeAddressLoad(run);
      return;
    case '?':
      run.awaitingTestReturn = true;
      break;
    default:
      break;
  }
  switch (mnemonic.size()) {
    case 2:
    case 3:
      encodeShortMnemonic(run);
      return;
    case 4:
      encodeFourLetterMnemonic(run);
      return;
    case 5:
      encodeFiveLetterMnemonic(run);
      return;
    case 6:
      encodeSixLetterMnemonic(run);
      return;
    case 7:
      encodeSevenLetterMnemonic(run);
      return;
    default:
      run.reportError(ErrorCode::UnknownInstruction);
      return;
  }
}

}  // namespace quarnel
