#include "asm/decode_table.h"

#include <string_view>
#include <unordered_map>

#include "asm/digit_buffer.h"
#include "asm/nibble_image.h"
#include "asm/operand_conversions.h"
#include "asm/statement_forms.h"

namespace quarnel {
namespace {

constexpr int maxCount = 16;                // counts run from 1 to 16
constexpr std::size_t maxValueDigits = 16;  // LA(16) loads sixteen digits
constexpr char fieldMark = '.';

/// The count digit of a form whose mnemonic holds one ("0" when it holds none).
char countDigitOf(const StatementForm& form) {
  char digit = '0';
  ErrorCode error = ErrorCode::SyntaxError;
  if (!form.countText.empty()) nibbleDigit(form.countText, true, digit, error);
  return digit;
}

class RuleBuilder {
 public:
  /// Adds the rules of one form, by the operands its kind takes.
  void addForm(const StatementForm& form) {
    const FormGroup& group = *form.group;
    const std::string mnemonic(form.mnemonic);
    const char count = countDigitOf(form);
    const bool test = group.state == StateUse::StartsTest;
    const auto filled = [&](std::string_view pattern) {
      return std::string(FormDigits(pattern, form.member, count));
    };
    switch (group.operand) {
      case OperandKind::None:
        addFixed(mnemonic, "", filled(group.digits), test);
        return;
      case OperandKind::Field:
      case OperandKind::FieldOrCount: {
        const std::string a = filled(group.aField), b = filled(group.bField);
        const std::string general = filled(group.digits);
        for (std::size_t field = 0; field < FieldSelector.size(); ++field) {
          char digits[FormDigits::capacity];
          const std::size_t length = fieldDigits(a, b, general, static_cast<int>(field), digits);
          addFixed(mnemonic, FieldSelector[field], std::string(digits, length), test);
        }
        if (group.operand == OperandKind::FieldOrCount) {
          addNumbers(mnemonic, filled(group.count), 1, maxCount, test);
        }
        return;
      }
      case OperandKind::Nibble:
        addNumbers(mnemonic, filled(group.digits), 0, maxCount - 1, test);
        return;
      case OperandKind::Count:
        addNumbers(mnemonic, filled(group.digits), 1, maxCount, test);
        return;
      case OperandKind::Address:
        addValueRule(mnemonic, filled(group.digits), group.width, test);
        return;
      case OperandKind::LoadedDigits:
        addValueRule(mnemonic, filled(group.digits), hexValue(count) + 1, test);
        return;
      case OperandKind::Label: {
        DecodeRule rule = labelRule(mnemonic, filled(group.digits), group, filled(group.tail));
        // REL2-REL5 are the offset alone: every digit string would match.
        if (rule.fieldPositions.size() == rule.pattern.size()) return;
        rule.isTest = test;
        rules_.rules.push_back(std::move(rule));
        return;
      }
      default:  // data directives, includes and definitions are not decoded
        return;
    }
  }

  /// The constant arithmetic A=A+n ... D=D-n, the constant in the
  /// mnemonic; the first spelling that gives digits not yet reached counts
  /// (A=A+1 is a five-letter slot of its own, so its constant form is A=A+#1).
  void addConstantArithmetic() {
    constexpr std::size_t slotWidth = ConstantArithmeticTable.slotWidth;
    for (std::size_t start = 0; start + slotWidth <= ConstantArithmeticRow.size();
         start += slotWidth) {
      const std::string head(ConstantArithmeticRow.substr(start, slotWidth - 1));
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

  /// The rules of the mnemonic's form, found as an assembly finds it.
  void addMnemonic(const std::string& mnemonic) {
    if (const StatementForm form = findStatementForm(mnemonic, false)) addForm(form);
  }

  void addTestReturns() {
    for (const NamedForm& named : TestReturnForms) {
      const FormGroup& group = named.group;
      const std::string mnemonic(named.mnemonic);
      if (group.operand == OperandKind::Label) {
        rules_.goyes =
            labelRule(mnemonic, std::string(group.digits), group, std::string(group.tail));
      } else {
        rules_.rtnyes.mnemonic = mnemonic;
        rules_.rtnyes.pattern = group.digits;
      }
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

  /// One fixed rule per operand value: the value's digit after the form's.
  void addNumbers(const std::string& mnemonic, const std::string& head, int first, int last,
                  bool test) {
    for (int n = first; n <= last; ++n) {
      addFixed(mnemonic, std::to_string(n), head + hexDigit(static_cast<unsigned>(n - first)),
               test);
    }
  }

  /// A label operand: the offset's digits, low digit first, between the
  /// digits before and after it, counted from the group's base.
  static DecodeRule labelRule(const std::string& mnemonic, const std::string& before,
                              const FormGroup& group, const std::string& after) {
    DecodeRule rule;
    rule.mnemonic = mnemonic;
    rule.kind = DecodeOperand::Label;
    rule.pattern = before + std::string(group.width, fieldMark) + after;
    for (std::size_t i = 0; i < group.width; ++i) {
      rule.fieldPositions.push_back(static_cast<std::uint8_t>(before.size() + i));
    }
    rule.baseOffset = group.base;
    return rule;
  }

  /// A number operand: `width` digits, low digit first, after the form's.
  void addValueRule(const std::string& mnemonic, const std::string& head, std::size_t width,
                    bool test) {
    DecodeRule rule;
    rule.mnemonic = mnemonic;
    rule.kind = DecodeOperand::Value;
    rule.pattern = head + std::string(width, fieldMark);
    for (std::size_t k = 0; k < width && k < maxValueDigits; ++k) {
      rule.fieldPositions.push_back(static_cast<std::uint8_t>(head.size() + k));
    }
    rule.isTest = test;
    rules_.rules.push_back(std::move(rule));
  }

  DecodeRules rules_;
  std::unordered_map<std::string, std::size_t> fixedSeen_;  ///< digits to rule
};

bool isDataDirective(OperandKind kind) {
  return kind == OperandKind::HexDigits || kind == OperandKind::Text ||
         kind == OperandKind::ZeroCount;
}

}  // namespace

DecodeRules deriveDecodeRules() {
  RuleBuilder builder;
  forEachRowForm([&](const StatementForm& form) {
    if (!isDataDirective(form.group->operand)) builder.addForm(form);
  });
  builder.addConstantArithmetic();
  for (std::string_view jump : JumpMnemonics) builder.addMnemonic(std::string(jump));
  for (std::size_t start = 0; start < AddressLoadNames.size();
       start += AddressLoadTable.slotWidth) {
    builder.addMnemonic(
        std::string(slotMnemonic(AddressLoadNames, start, AddressLoadTable.slotWidth)));
  }
  for (const LoadedConstantForm& load : LoadedConstantForms) {
    for (int n = 1; n <= maxCount; ++n)
      builder.addMnemonic(std::string(load.head) + std::to_string(n) + ")");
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
