#include "asm/statement.h"

#include "asm/assembly_run.h"
#include "asm/encoders.h"
#include "asm/symbols.h"
#include "asm/token_span.h"

namespace quarnel {

std::string nextToken(std::string& line) {
  const TokenSpan span = findToken(line);
  std::string token = tokenText(line, span);
  line.erase(0, span.end);
  return token;
}

void processLine(AssemblyRun& run) {
  ++run.lineNumber;
  run.messageLine = run.sourceLine;
  run.mnemonic = nextToken(run.sourceLine);
  if (isLabelField(run.mnemonic)) defineLabel(run);
  run.operand = nextToken(run.sourceLine);
  dispatchStatement(run);
  if (run.errorFlag) return;
  run.emitDigits(run.statementDigits);
}

void dispatchStatement(AssemblyRun& run) {
  run.statementDigits.clear();
  const std::string& mnemonic = run.mnemonic;
  if (isCommentMnemonic(mnemonic)) return;
  if (run.awaitingTestReturn) {
    encodeTestReturn(run);
    return;
  }
  switch (mnemonic[0]) {
    case '[': includeSource(run); return;
    case '=': defineConstant(run); return;
    case 'G': encodeJump(run); return;
    case 'L': encodeAddressLoad(run); return;
    case '?': run.awaitingTestReturn = true; break;
    default: break;
  }
  switch (mnemonic.size()) {
    case 2:
    case 3: encodeShortMnemonic(run); return;
    case 4: encodeFourLetterMnemonic(run); return;
    case 5: encodeFiveLetterMnemonic(run); return;
    case 6: encodeSixLetterMnemonic(run); return;
    case 7: encodeSevenLetterMnemonic(run); return;
    default: run.reportError(ErrorCode::UnknownInstruction); return;
  }
}

}  // namespace quarnel
