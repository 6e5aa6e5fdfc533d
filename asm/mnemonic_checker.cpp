#include "asm/mnemonic_checker.h"

#include <optional>

#include "asm/assembly_error.h"
#include "asm/assembly_run.h"
#include "asm/error_code.h"
#include "asm/statement.h"
#include "asm/token_span.h"

namespace quarnel {
namespace {

/// Cached answers beyond this are dropped all at once; a source uses far
/// fewer distinct mnemonics, so only a flood of typos ever reaches it.
constexpr std::size_t maxCachedAnswers = 4096;

/// Keeps the code of the first error a probe reports.
class ProbeSink final : public MessageSink {
 public:
  void showMessage(const std::string& /*text*/) override {}
  void noteError(const AssemblyError& error, std::string_view /*text*/) override {
    if (!firstCode_) firstCode_ = error.code;
  }
  void reset() { firstCode_.reset(); }
  bool firstErrorIs(ErrorCode code) const { return firstCode_ == code; }

 private:
  std::optional<ErrorCode> firstCode_;
};

}  // namespace

class MnemonicChecker::Probe {
 public:
  Probe() : run(settings, sink, progress) {}

  AssemblySettings settings;
  ProbeSink sink;
  NoProgressWindow progress;
  AssemblyRun run;
};

MnemonicChecker::MnemonicChecker() : probe_(std::make_unique<Probe>()) {}

MnemonicChecker::~MnemonicChecker() = default;

bool MnemonicChecker::dispatchAccepts(std::string_view mnemonic, bool afterTest) {
  AssemblyRun& run = probe_->run;
  probe_->sink.reset();
  run.errorFlag = false;
  run.errorCount = 0;
  run.awaitingTestReturn = afterTest;
  run.mnemonic = mnemonic;
  // With no operand the handlers stop at their operand checks: no label
  // reference is entered and no digits are emitted.
  run.operand = {};
  run.sourceLine.clear();
  run.messageLine.clear();
  dispatchStatement(run);
  run.awaitingTestReturn = false;
  run.statementDigits.clear();
  const ErrorCode refusal =
      afterTest ? ErrorCode::TestReturnExpected : ErrorCode::UnknownInstruction;
  return !probe_->sink.firstErrorIs(refusal);
}

bool MnemonicChecker::isKnown(std::string_view mnemonic) {
  if (isCommentMnemonic(mnemonic) || mnemonic[0] == '[' || mnemonic[0] == '=') return false;
  if (const auto found = answers_.find(mnemonic); found != answers_.end()) return found->second;
  const bool known = dispatchAccepts(mnemonic, false) || dispatchAccepts(mnemonic, true);
  if (answers_.size() >= maxCachedAnswers) answers_.clear();
  answers_.emplace(std::string(mnemonic), known);
  return known;
}

bool isKnownMnemonic(std::string_view mnemonic) {
  thread_local MnemonicChecker checker;
  return checker.isKnown(mnemonic);
}

}  // namespace quarnel
