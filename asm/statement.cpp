#include "asm/statement.h"

#include "asm/assembly_run.h"
#include "asm/encoders.h"
#include "asm/symbols.h"

namespace quarnel {
namespace {

bool isSeparator(char c) { return c == ' ' || c == '\t'; }

bool isComment(const std::string& mnemonic) { return mnemonic.empty() || mnemonic[0] == '*'; }

}  // namespace

std::string nextToken(std::string& line) {
  std::size_t start = 0;
  while (start < line.size() && isSeparator(line[start])) ++start;
  line.erase(0, start);
  if (line.empty()) return {};

  std::string token;
  if (line[0] == '"') {
    const std::size_t closing = line.find('"', 1);
    const std::size_t end = closing == std::string::npos ? line.size() : closing;
    token = line.substr(0, end);
    line.erase(0, closing == std::string::npos ? end : end + 1);
    token += '"';
    return token;
  }
  std::size_t end = 0;
  while (end < line.size() && !isSeparator(line[end])) ++end;
  token = line.substr(0, end);
  line.erase(0, end);
  return token;
}

void processLine(AssemblyRun& run) {
  ++run.lineNumber;
  run.messageLine = run.sourceLine;
  run.mnemonic = nextToken(run.sourceLine);
  if (!run.mnemonic.empty() && run.mnemonic[0] == ':') defineLabel(run);
  run.operand = nextToken(run.sourceLine);
  dispatchStatement(run);
  if (run.errorFlag) return;
  run.emitDigits(run.statementDigits);
}

void dispatchStatement(AssemblyRun& run) {
  run.statementDigits.clear();
  const std::string& mnemonic = run.mnemonic;
  if (isComment(mnemonic)) return;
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
