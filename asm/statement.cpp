#include "asm/statement.h"

#include "asm/assembly_run.h"
#include "asm/encoders.h"
#include "asm/listing.h"
#include "asm/symbols.h"

namespace quarnel {
namespace {

bool isSeparator(char c) { return c == ' ' || c == '\t'; }

bool isComment(const std::string& mnemonic) { return mnemonic.empty() || mnemonic[0] == '*'; }

// Tokens are short and their strings live as long as the run, so their
// storage is reused: shorter texts are copied in place, longer ones appended
// (less work than assign, which must allow for a source inside the string).
void assignToken(std::string& token, std::string_view text) {
  const std::size_t size = text.size();
  if (size <= token.size()) {
    // Shrinking needs no call: the bytes are copied and the length set.
    char* const out = token.data();
    for (std::size_t i = 0; i < size; ++i) out[i] = text[i];
    token.erase(size);
    return;
  }
  token.clear();
  token.append(text.data(), size);
}

}  // namespace

void cutToken(std::string_view& line, std::string& token) {
  std::size_t start = 0;
  while (start < line.size() && isSeparator(line[start])) ++start;
  line.remove_prefix(start);
  if (line.empty()) {
    token.clear();
    return;
  }
  if (line[0] == '"') {
    const std::size_t closing = line.find('"', 1);
    if (closing == std::string_view::npos) {
      assignToken(token, line);
      token += '"';
      line = {};
    } else {
      assignToken(token, line.substr(0, closing + 1));
      line.remove_prefix(closing + 1);
    }
    return;
  }
  std::size_t end = 0;
  while (end < line.size() && !isSeparator(line[end])) ++end;
  assignToken(token, line.substr(0, end));
  line.remove_prefix(end);
}

std::string nextToken(std::string& line) {
  std::string_view rest = line;
  std::string token;
  cutToken(rest, token);
  line.erase(0, line.size() - rest.size());
  return token;
}

namespace {

// Handles one line: counts it, cuts its tokens, dispatches its statement and
// appends its digits. Inlined: it runs once per line.
[[gnu::always_inline]] inline void scanLine(AssemblyRun& run, std::string_view line) {
  ++run.lineNumber;
  static constexpr std::string_view noText = "";  // a view that is not null
  run.lineText = line.data() ? line : noText;     // non-null: not yet copied
  // A comment line (blank, or a first token starting with "*") needs no
  // token at all: it leaves the statement empty and changes nothing else.
  std::size_t first = 0;
  while (first < line.size() && isSeparator(line[first])) ++first;
  if (first == line.size() || line[first] == '*') {
    run.statementDigits.clear();
    return;
  }
  run.lineRest = line.substr(first);
  if (line[first] == ':') {
    // The label field is defined from the line itself: most label lines
    // hold nothing else, and no token is copied for them.
    std::size_t end = 0;
    while (end < run.lineRest.size() && !isSeparator(run.lineRest[end])) ++end;
    const std::string_view labelField = run.lineRest.substr(0, end);
    run.lineRest.remove_prefix(end);
    defineLabel(run, labelField);  // cuts the mnemonic that follows
  } else {
    cutToken(run.lineRest, run.mnemonic);
  }
  cutToken(run.lineRest, run.operand);
  dispatchStatement(run);
  if (run.errorFlag || run.statementDigits.empty()) return;
  run.emitDigits(run.statementDigits);
}

}  // namespace

void processLine(AssemblyRun& run) {
  processLine(run, run.sourceLine);
  run.keepMessageLine();  // the next test line may move sourceLine
}

void processLine(AssemblyRun& run, std::string_view line) {
  if (run.listing == nullptr) {
    scanLine(run, line);
    return;
  }
  const std::uint32_t address = run.locationCounter();
  const std::size_t record =
      run.listing->addLine(run.lineNumber + 1, run.includeDepth, address, line);
  scanLine(run, line);
  // A source include lists its own lines after its statement, which adds no
  // digits of its own; an object include's digits belong to its line.
  const bool includedLines = run.listing->lineCount() != record + 1;
  run.listing->setDigitCount(record, includedLines ? 0 : run.locationCounter() - address);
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
