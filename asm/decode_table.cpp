#include "asm/decode_table.h"

#include <optional>
#include <string_view>
#include <unordered_map>

#include "asm/address_loads.h"
#include "asm/assembly_run.h"
#include "asm/five_letter_mnemonics.h"
#include "asm/four_letter_table.h"
#include "asm/jumps.h"
#include "asm/operand_conversions.h"
#include "asm/seven_letter_mnemonics.h"
#include "asm/short_mnemonic_table.h"
#include "asm/six_letter_mnemonics.h"
#include "asm/statement.h"

namespace quarnel {
namespace {

// The statements after a test and the constant loads are not slots of a row:
// these are their names as the source language writes them.
constexpr std::string_view goyesMnemonic = "GOYES";
constexpr std::string_view rtnyesMnemonic = "RTNYES";
constexpr std::string_view loadConstantHeads[] = {"LA(", "LC("};

constexpr int maxCount = 16;                // counts run from 1 to 16
constexpr std::size_t maxValueDigits = 16;  // LA(16) loads sixteen digits
// A label probe puts its statement here, far enough from the header for
// every base the encoders use.
constexpr std::size_t probeAddress = 256;
constexpr char fieldMark = '.';

class DiscardingSink final : public MessageSink {
 public:
  void showMessage(const std::string&) override {}
};

/// Runs single statements through the assembler's own dispatcher.
class Prober {
 public:
  Prober() : run_(settings_, sink_, progress_) {}

  /// The digits of the statement, or nothing when it reports an error.
  /// `afterTest`: as if a test came just before it.
  std::optional<std::string> encode(std::string_view mnemonic, std::string_view operand,
                                    bool afterTest = false) {
    run_.errorFlag = false;
    run_.awaitingTestReturn = afterTest;
    run_.mnemonic = mnemonic;
    run_.operand = operand;
    dispatchStatement(run_);
    lastWasTest_ = !afterTest && run_.awaitingTestReturn;
    if (run_.errorFlag) return std::nullopt;
    return std::string(run_.statementDigits.view());
  }
  /// Whether the last statement encoded was a test.
  bool lastWasTest() const { return lastWasTest_; }

  /// The digits of "MNEMONIC X" assembled on the line that defines the label
  /// X, at probeAddress; nothing on an error.
  std::optional<std::string> encodeAtOwnLabel(std::string_view mnemonic, bool afterTest) {
    AssemblyRun run(settings_, sink_, progress_);
    run.emitDigits(std::string(probeAddress, '0'));
    run.awaitingTestReturn = afterTest;
    run.sourceLine = ":X " + std::string(mnemonic) + " X";
    processLine(run);
    if (run.errorFlag) return std::nullopt;
    return std::string(run.statementDigits.view());
  }

 private:
  AssemblySettings settings_;
  DiscardingSink sink_;
  NoProgressWindow progress_;
  AssemblyRun run_;
  bool lastWasTest_ = false;
};

/// The mnemonics of a table's rows in index order, with the index of each.
template <typename Visit>
void forEachSlot(const MnemonicTable& table, Visit visit) {
  for (std::size_t row = 0; row < table.rowCount; ++row) {
    const std::string_view text = table.rows[row];
    for (std::size_t start = 0; start + table.slotWidth <= text.size(); start += table.slotWidth) {
      std::string mnemonic(text.substr(start, table.slotWidth - 1));
      // A two-character mnemonic is filled out with a repeat of its "=" to
      // the slot width (P= stands as P==).
      if (mnemonic.size() >= 3 && mnemonic.compare(mnemonic.size() - 2, 2, "==") == 0) {
        mnemonic.pop_back();
      }
      visit(mnemonic, static_cast<int>(row * table.slotsPerRow + start / table.slotWidth));
    }
  }
}

std::int64_t twosComplement(std::uint64_t value, std::size_t width) {
  const std::uint64_t limit = std::uint64_t{1} << (4 * width);
  return value >= limit / 2 ? static_cast<std::int64_t>(value) - static_cast<std::int64_t>(limit)
                            : static_cast<std::int64_t>(value);
}

class RuleBuilder {
 public:
  /// Adds the rules of one mnemonic, by the operands its encoder takes.
  void addMnemonic(const std::string& mnemonic) {
    const auto none = prober_.encode(mnemonic, "");
    const auto field = prober_.encode(mnemonic, "P");
    const bool test = prober_.lastWasTest();
    if (field && field->find('?') != std::string::npos) {
      addLabelRule(mnemonic, *field, false);
    } else if (none && field && *none == *field) {
      addFixed(mnemonic, "", *none, test);
    } else if (field) {
      for (std::string_view name : FieldSelector) addEncoded(mnemonic, name);
      if (prober_.encode(mnemonic, "1")) addNumbers(mnemonic, 1, maxCount);
    } else {
      const bool zero = prober_.encode(mnemonic, "0").has_value();
      const bool sixteen = prober_.encode(mnemonic, "16").has_value();
      if (zero && sixteen) {
        addValueRule(mnemonic);
      } else if (zero) {
        addNumbers(mnemonic, 0, maxCount - 1);
      } else if (sixteen) {
        addNumbers(mnemonic, 1, maxCount);
      }
    }
  }

  /// The constant arithmetic A=A+n ... D=D-n, the constant in the
  /// mnemonic; the first spelling that gives digits not yet reached counts
  /// (A=A+1 is a five-letter slot of its own, so its constant form is A=A+#1).
  void addConstantArithmetic() {
    for (std::size_t start = 0; start + 5 <= ConstantArithmeticRow.size(); start += 5) {
      const std::string head(ConstantArithmeticRow.substr(start, 4));
      for (int n = 1; n <= maxCount; ++n) {
        // Decimal first; "#" and one hexadecimal digit for 1 to 15.
        const std::string spellings[] = {
            std::to_string(n), "#" + std::string(1, hexDigit(static_cast<unsigned>(n % maxCount)))};
        for (const std::string& spelling : spellings) {
          const std::size_t before = rules_.rules.size();
          addMnemonic(head + spelling);
          if (rules_.rules.size() > before) break;
        }
      }
    }
  }

  void addTestReturns() {
    const auto rtn = prober_.encode(rtnyesMnemonic, "", true);
    if (rtn) {
      rules_.rtnyes.mnemonic = rtnyesMnemonic;
      rules_.rtnyes.pattern = *rtn;
    }
    const auto pending = prober_.encode(goyesMnemonic, "P", true);
    if (pending) {
      if (auto rule = labelRule(std::string(goyesMnemonic), *pending, true)) rules_.goyes = *rule;
    }
  }

  DecodeRules take() { return std::move(rules_); }

 private:
  void addFixed(const std::string& mnemonic, std::string_view operand, const std::string& digits,
                bool test) {
    if (digits.empty()) return;
    const auto [seen, added] = fixedSeen_.emplace(digits, rules_.rules.size());
    if (!added) {
      // Of two statements with the same digits, one that needs no operand
      // reads better (XM=0 rather than HS=0 1); it takes the other's place.
      DecodeRule& earlier = rules_.rules[seen->second];
      if (operand.empty() && !earlier.operand.empty() && earlier.isTest == test) {
        earlier.mnemonic = mnemonic;
        earlier.operand.clear();
      }
      return;
    }
    DecodeRule rule;
    rule.mnemonic = mnemonic;
    rule.operand = operand;
    rule.pattern = digits;
    rule.isTest = test;
    rules_.rules.push_back(std::move(rule));
  }

  void addEncoded(const std::string& mnemonic, std::string_view operand) {
    if (const auto digits = prober_.encode(mnemonic, operand)) {
      addFixed(mnemonic, operand, *digits, prober_.lastWasTest());
    }
  }

  void addNumbers(const std::string& mnemonic, int first, int last) {
    for (int n = first; n <= last; ++n) addEncoded(mnemonic, std::to_string(n));
  }

  /// A label operand: its digits are the "?" of a pending reference; its
  /// base follows from the offset to a label on the statement's own line.
  std::optional<DecodeRule> labelRule(const std::string& mnemonic, const std::string& pending,
                                      bool afterTest) {
    const auto own = prober_.encodeAtOwnLabel(mnemonic, afterTest);
    if (!own || own->size() != pending.size()) return std::nullopt;
    DecodeRule rule;
    rule.mnemonic = mnemonic;
    rule.kind = DecodeOperand::Label;
    rule.pattern = pending;
    std::uint64_t value = 0;
    for (std::size_t i = pending.size(); i-- > 0;) {
      if (pending[i] != '?') continue;
      value = value * 16 + hexValue((*own)[i]);
      rule.pattern[i] = fieldMark;
    }
    for (std::size_t i = 0; i < pending.size(); ++i) {
      if (pending[i] == '?') rule.fieldPositions.push_back(static_cast<std::uint8_t>(i));
    }
    rule.baseOffset = static_cast<int>(-twosComplement(value, rule.fieldPositions.size()));
    return rule;
  }

  void addLabelRule(const std::string& mnemonic, const std::string& pending, bool test) {
    auto rule = labelRule(mnemonic, pending, false);
    if (!rule || rule->fieldPositions.size() == rule->pattern.size()) return;
    rule->isTest = test;
    rules_.rules.push_back(std::move(*rule));
  }

  /// A number operand: the place of each of its digits is where a single 1
  /// digit, moved up one place at a time, shows in the statement.
  void addValueRule(const std::string& mnemonic) {
    const auto zero = prober_.encode(mnemonic, "#0");
    if (!zero) return;
    DecodeRule rule;
    rule.mnemonic = mnemonic;
    rule.kind = DecodeOperand::Value;
    rule.pattern = *zero;
    for (std::size_t k = 0; k < maxValueDigits; ++k) {
      const auto one = prober_.encode(mnemonic, "#1" + std::string(k, '0'));
      if (!one || one->size() != zero->size()) break;
      std::size_t differing = 0, place = 0;
      for (std::size_t i = 0; i < one->size(); ++i) {
        if ((*one)[i] != (*zero)[i]) ++differing, place = i;
      }
      if (differing != 1 || (*one)[place] != '1') break;
      rule.fieldPositions.push_back(static_cast<std::uint8_t>(place));
      rule.pattern[place] = fieldMark;
    }
    rule.isTest = prober_.lastWasTest();
    if (rule.fieldPositions.empty()) return;
    rules_.rules.push_back(std::move(rule));
  }

  Prober prober_;
  DecodeRules rules_;
  std::unordered_map<std::string, std::size_t> fixedSeen_;  ///< digits to rule
};

bool isDataDirective(int shortIndex) {
  return shortIndex >= short_index::hex && shortIndex <= short_index::nul;
}

}  // namespace

DecodeRules deriveDecodeRules() {
  RuleBuilder builder;
  forEachSlot(ShortMnemonicTable, [&](const std::string& mnemonic, int index) {
    if (!isDataDirective(index)) builder.addMnemonic(mnemonic);
  });
  for (const MnemonicTable* table :
       {&FourLetterTable, &FiveLetterTable, &SixLetterTable, &SevenLetterTable}) {
    forEachSlot(*table, [&](const std::string& mnemonic, int) { builder.addMnemonic(mnemonic); });
  }
  builder.addConstantArithmetic();
  for (std::string_view jump : JumpMnemonics) builder.addMnemonic(std::string(jump));
  forEachSlot(AddressLoadTable,
              [&](const std::string& mnemonic, int) { builder.addMnemonic(mnemonic); });
  for (std::string_view head : loadConstantHeads) {
    for (int n = 1; n <= maxCount; ++n)
      builder.addMnemonic(std::string(head) + std::to_string(n) + ")");
  }
  builder.addTestReturns();
  return builder.take();
}

bool operator==(const DecodeRule& a, const DecodeRule& b) {
  return a.mnemonic == b.mnemonic && a.operand == b.operand && a.pattern == b.pattern &&
         a.kind == b.kind && a.fieldPositions == b.fieldPositions && a.baseOffset == b.baseOffset &&
         a.isTest == b.isTest;
}

}  // namespace quarnel
