#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace quarnel {

class AssemblyRun;

/// Tells a mnemonic that the assembler accepts by name from one it rejects
/// with "Instruction inconnue ".
///
/// The answer is the dispatcher's own: the mnemonic is dispatched in a
/// scratch run (no file, no output, an empty operand) and counts as known
/// unless that run reports UnknownInstruction. So the tables, their lookup
/// and the routing by first character and length are exactly those of an
/// assembly, and a colour can never promise what the assembler refuses.
/// GOYES and RTNYES are known too: they are accepted right after a test.
///
/// Includes ("[") and constant definitions ("=") are no mnemonics and are
/// never dispatched here (an include would open its file); comments neither.
/// Answers are cached by mnemonic text: the editor asks for the same few
/// names on every repaint.
class MnemonicChecker {
 public:
  MnemonicChecker();
  ~MnemonicChecker();
  MnemonicChecker(const MnemonicChecker&) = delete;
  MnemonicChecker& operator=(const MnemonicChecker&) = delete;

  bool isKnown(std::string_view mnemonic);

 private:
  class Probe;
  /// Whether dispatching the mnemonic (after a test when `afterTest`) reports
  /// no UnknownInstruction (TestReturnExpected after a test).
  bool dispatchAccepts(std::string_view mnemonic, bool afterTest);

  std::unique_ptr<Probe> probe_;
  std::map<std::string, bool, std::less<>> answers_;
};

/// The answer of a checker kept per thread.
bool isKnownMnemonic(std::string_view mnemonic);

}  // namespace quarnel
