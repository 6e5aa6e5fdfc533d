#include "asm/disassembler.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <unordered_map>
#include <vector>

#include "asm/decode_table.h"
#include "asm/nibble_image.h"

namespace quarnel {
namespace {

constexpr std::size_t maxHexDigitsPerLine = 16;
// Columns of a line: label field, mnemonic, operand, then the address comment.
constexpr std::size_t labelColumnWidth = 9;
constexpr std::size_t mnemonicColumnWidth = 8;
constexpr std::size_t operandColumnWidth = 19;
constexpr char fieldMark = '.';
constexpr int noRule = -1;

/// The address in hexadecimal, at least five digits.
void appendHex(std::string& text, std::uint32_t value) {
  constexpr int minDigits = 5;
  int digits = minDigits;
  while (digits < 8 && (value >> (4 * digits)) != 0) ++digits;
  for (int i = digits - 1; i >= 0; --i) text += hexDigit((value >> (4 * i)) & 15u);
}

/// The rules by their fixed digits: a tree with one branch per digit; each
/// rule hangs at the node of the digits before its first operand digit.
class RuleTree {
 public:
  explicit RuleTree(const std::vector<DecodeRule>& rules) : nextRule_(rules.size(), noRule) {
    nodes_.emplace_back();
    std::vector<int> lastRule;  // of each node, to keep the rules in order
    lastRule.push_back(noRule);
    for (std::size_t i = 0; i < rules.size(); ++i) {
      std::size_t node = 0;
      for (char c : rules[i].pattern) {
        if (c == fieldMark) break;
        const unsigned digit = hexValue(c);
        if (nodes_[node].child[digit] == 0) {
          nodes_[node].child[digit] = static_cast<std::uint16_t>(nodes_.size());
          nodes_.emplace_back();
          lastRule.push_back(noRule);
        }
        node = nodes_[node].child[digit];
      }
      const int index = static_cast<int>(i);
      if (lastRule[node] == noRule) {
        nodes_[node].firstRule = index;
      } else {
        nextRule_[static_cast<std::size_t>(lastRule[node])] = index;
      }
      lastRule[node] = index;
    }
  }

  /// Calls `visit` with each rule whose fixed prefix the digits from `at` hold.
  template <typename Visit>
  void forEachPrefixRule(const std::vector<std::uint8_t>& digits, std::size_t at,
                         Visit visit) const {
    std::size_t node = 0;
    for (std::size_t i = at;; ++i) {
      for (int rule = nodes_[node].firstRule; rule != noRule;
           rule = nextRule_[static_cast<std::size_t>(rule)]) {
        visit(rule);
      }
      if (i >= digits.size()) return;
      node = nodes_[node].child[digits[i]];
      if (node == 0) return;
    }
  }

 private:
  struct Node {
    std::array<std::uint16_t, 16> child{};  // 0: none (the root is no child)
    int firstRule = noRule;
  };
  std::vector<Node> nodes_;
  std::vector<int> nextRule_;  ///< the next rule of the same node
};

enum class TestReturn : std::uint8_t { None, Rtnyes, Goyes };

/// One statement of the listing, or a run of data digits (rule noRule).
struct Statement {
  std::uint32_t at;  ///< index of its first digit
  std::uint32_t length;
  int rule;
  TestReturn testReturn;
};

class Decoder {
 public:
  Decoder(std::string_view text, std::uint32_t firstAddress)
      : rules_(decodeRules()), tree_(tree()), firstAddress_(firstAddress), text_(text) {
    digits_.reserve(text.size());
    for (char c : text) digits_.push_back(static_cast<std::uint8_t>(hexValue(c)));
  }

  /// Decodes, then takes back every statement whose target cannot carry a
  /// label, until none is left; each round only takes choices away.
  void decode() {
    for (;;) {
      sweep();
      markStarts();
      targets_.clear();
      std::vector<Refusal> refusals;
      for (const Statement& s : statements_) {
        if (s.rule == noRule) continue;
        if (rule(s).kind == DecodeOperand::Label) checkTarget(s, s.at, rule(s), refusals);
        if (s.testReturn == TestReturn::Goyes) {
          checkTarget(s, s.at + static_cast<std::uint32_t>(rule(s).length()), rules_.goyes,
                      refusals);
        }
      }
      if (refusals.empty()) break;
      refuse(refusals);
    }
    std::sort(targets_.begin(), targets_.end());
    targets_.erase(std::unique(targets_.begin(), targets_.end()), targets_.end());
  }

  std::string listing(const DisassemblyOptions& options) const {
    Printer printer(options, digits_.size());
    std::size_t nextTarget = 0;
    auto labelAt = [&](std::uint32_t index) {
      while (nextTarget < targets_.size() && targets_[nextTarget] < index) ++nextTarget;
      return nextTarget < targets_.size() && targets_[nextTarget] == index;
    };
    for (const Statement& s : statements_) {
      if (s.rule == noRule) {
        printData(printer, s, labelAt);
        continue;
      }
      const DecodeRule& r = rule(s);
      printer.line(labelAt(s.at) ? address(s.at) : noLabel, r.mnemonic, operandText(s.at, r),
                   address(s.at));
      if (s.testReturn == TestReturn::None) continue;
      const std::uint32_t back = s.at + static_cast<std::uint32_t>(r.length());
      const bool labelled = labelAt(back);
      if (s.testReturn == TestReturn::Rtnyes) {
        printer.line(labelled ? address(back) : noLabel, rules_.rtnyes.mnemonic, "", address(back));
      } else {
        printer.line(labelled ? address(back) : noLabel, rules_.goyes.mnemonic,
                     operandText(back, rules_.goyes), address(back));
      }
    }
    const auto end = static_cast<std::uint32_t>(digits_.size());
    if (labelAt(end)) printer.line(address(end), "", "", address(end));
    return printer.take();
  }

 private:
  static constexpr std::int64_t noLabel = -1;

  class Printer {
   public:
    Printer(const DisassemblyOptions& options, std::size_t digits) : options_(options) {
      text_.reserve(digits * 12);  // about four digits to a line of 40 characters
    }

    void line(std::int64_t label, std::string_view mnemonic, std::string_view operand,
              std::uint32_t at) {
      const std::size_t start = text_.size();
      if (label >= 0) {
        text_ += ':';
        text_ += labelName(static_cast<std::uint32_t>(label));
      }
      padTo(start + labelColumnWidth);
      text_ += mnemonic;
      if (!operand.empty()) {
        padTo(start + labelColumnWidth + mnemonicColumnWidth);
        text_ += operand;
      }
      if (options_.plain) {
        while (text_.size() > start && text_.back() == ' ') text_.pop_back();
      } else {
        padTo(start + labelColumnWidth + mnemonicColumnWidth + operandColumnWidth);
        text_ += "* ";
        appendHex(text_, at);
      }
      text_ += '\n';
    }
    std::string take() { return std::move(text_); }

   private:
    void padTo(std::size_t column) {
      // At least one blank between the fields, even after a long one.
      if (text_.size() >= column && !text_.empty() && text_.back() != '\n') {
        if (text_.back() != ' ') text_ += ' ';
        return;
      }
      text_.append(column - text_.size(), ' ');
    }

    const DisassemblyOptions& options_;
    std::string text_;
  };

  static const RuleTree& tree() {
    static const RuleTree built(decodeRules().rules);
    return built;
  }

  const DecodeRule& rule(const Statement& s) const {
    return rules_.rules[static_cast<std::size_t>(s.rule)];
  }
  std::uint32_t address(std::uint32_t index) const { return firstAddress_ + index; }

  bool matches(const DecodeRule& r, std::size_t at) const {
    if (at + r.length() > digits_.size()) return false;
    for (std::size_t i = 0; i < r.length(); ++i) {
      const char c = r.pattern[i];
      if (c != fieldMark && c != text_[at + i]) return false;
    }
    return true;
  }

  /// The statement that the rule gives at `at`, with the GOYES or RTNYES that
  /// must follow a test; false when it does not fit there.
  bool candidate(int index, std::size_t at, Statement& s) const {
    const DecodeRule& r = rules_.rules[static_cast<std::size_t>(index)];
    if (!matches(r, at)) return false;
    s = Statement{static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(r.length()), index,
                  TestReturn::None};
    if (!r.isTest) return true;
    const std::size_t back = at + r.length();
    // A test may end the code; otherwise GOYES or RTNYES comes next.
    if (back == digits_.size()) return true;
    if (matches(rules_.rtnyes, back)) {
      s.testReturn = TestReturn::Rtnyes;
      s.length += static_cast<std::uint32_t>(rules_.rtnyes.length());
      return true;
    }
    if (matches(rules_.goyes, back)) {
      s.testReturn = TestReturn::Goyes;
      s.length += static_cast<std::uint32_t>(rules_.goyes.length());
      return true;
    }
    return false;
  }

  bool isRefused(std::size_t at, int index) const {
    if (refused_.empty()) return false;
    const auto found = refused_.find(static_cast<std::uint32_t>(at));
    return found != refused_.end() &&
           std::find(found->second.begin(), found->second.end(), index) != found->second.end();
  }

  /// The longest statement that decodes at `at` (of equal lengths the first
  /// rule); data digits when none does. A place whose only statements were
  /// refused keeps their digits as data.
  Statement statementAt(std::size_t at) const {
    Statement best{static_cast<std::uint32_t>(at), 1, noRule, TestReturn::None};
    std::uint32_t refusedLength = 0;
    tree_.forEachPrefixRule(digits_, at, [&](int index) {
      Statement s{};
      if (!candidate(index, at, s)) return;
      if (isRefused(at, index)) {
        refusedLength = std::max(refusedLength, s.length);
        return;
      }
      if (best.rule == noRule || s.length > best.length ||
          (s.length == best.length && index < best.rule)) {
        best = s;
      }
    });
    if (best.rule == noRule && refusedLength > 0) best.length = refusedLength;
    return best;
  }

  void sweep() {
    statements_.clear();
    for (std::size_t at = 0; at < digits_.size();) {
      const Statement s = statementAt(at);
      if (s.rule == noRule && !statements_.empty() && statements_.back().rule == noRule) {
        statements_.back().length += s.length;
      } else {
        statements_.push_back(s);
      }
      at += s.length;
    }
  }

  /// Where a label may stand: at the start of a statement (a GOYES or RTNYES
  /// included), anywhere in data, and at the end.
  void markStarts() {
    canLabel_.assign(digits_.size() + 1, false);
    canLabel_[digits_.size()] = true;
    for (const Statement& s : statements_) {
      if (s.rule == noRule) {
        std::fill(canLabel_.begin() + s.at, canLabel_.begin() + s.at + s.length, true);
        continue;
      }
      canLabel_[s.at] = true;
      if (s.testReturn != TestReturn::None) canLabel_[s.at + rule(s).length()] = true;
    }
  }

  /// The offset field of a label rule at `at` as a two's complement number.
  std::int64_t offsetAt(std::uint32_t at, const DecodeRule& r) const {
    std::int64_t value = 0;
    for (std::size_t i = r.fieldPositions.size(); i-- > 0;)
      value = value * 16 + digits_[at + r.fieldPositions[i]];
    const std::int64_t limit = std::int64_t{1} << (4 * r.fieldPositions.size());
    return value >= limit / 2 ? value - limit : value;
  }

  /// A statement whose label operand has no place, and its target.
  struct Refusal {
    const Statement* statement;
    std::int64_t target;
  };

  /// Records the target of the label operand of `r` at `at` in statement
  /// `s`, or the statement as refused when the target cannot carry a label.
  void checkTarget(const Statement& s, std::uint32_t at, const DecodeRule& r,
                   std::vector<Refusal>& refusals) {
    const std::int64_t offset = offsetAt(at, r);
    const std::int64_t target = std::int64_t{at} + r.baseOffset + offset;
    // The assembler takes offsets of less than half the field's range either way.
    const std::int64_t half = std::int64_t{1} << (4 * r.fieldPositions.size() - 1);
    const bool fits = offset > -half && offset < half;
    if (fits && target >= 0 && target <= static_cast<std::int64_t>(digits_.size()) &&
        canLabel_[static_cast<std::size_t>(target)]) {
      targets_.push_back(static_cast<std::uint32_t>(target));
    } else {
      refusals.push_back({&s, fits ? target : -1});
    }
  }

  /// Takes the refused statements' rules away at their places. One whose
  /// target lies inside another statement refused in the same round waits:
  /// once that one is data, the target may carry a label.
  void refuse(const std::vector<Refusal>& refusals) {
    // The refusals come in address order.
    auto insideRefused = [&](std::int64_t target, const Statement* self) {
      const auto after =
          std::upper_bound(refusals.begin(), refusals.end(), target,
                           [](std::int64_t t, const Refusal& r) { return t <= r.statement->at; });
      if (after == refusals.begin()) return false;
      const Statement& s = *std::prev(after)->statement;
      return &s != self && target < std::int64_t{s.at} + s.length;
    };
    std::vector<const Statement*> now;
    for (const Refusal& r : refusals) {
      if (!insideRefused(r.target, r.statement)) now.push_back(r.statement);
    }
    if (now.empty()) {
      for (const Refusal& r : refusals) now.push_back(r.statement);
    }
    for (const Statement* s : now) refused_[s->at].push_back(s->rule);
  }

  std::string operandText(std::uint32_t at, const DecodeRule& r) const {
    switch (r.kind) {
      case DecodeOperand::Fixed:
        return r.operand;
      case DecodeOperand::Label: {
        const std::int64_t target = std::int64_t{at} + r.baseOffset + offsetAt(at, r);
        return labelName(address(static_cast<std::uint32_t>(target)));
      }
      case DecodeOperand::Value: {
        std::string text = "#";
        for (std::size_t i = r.fieldPositions.size(); i-- > 0;)
          text += hexDigit(digits_[at + r.fieldPositions[i]]);
        return text;
      }
    }
    return {};
  }

  template <typename LabelAt>
  void printData(Printer& printer, const Statement& s, LabelAt labelAt) const {
    const std::uint32_t end = s.at + s.length;
    for (std::uint32_t at = s.at; at < end;) {
      const bool labelled = labelAt(at);
      std::uint32_t stop =
          std::min<std::uint32_t>(end, at + static_cast<std::uint32_t>(maxHexDigitsPerLine));
      // A label inside the run starts a new line.
      for (std::uint32_t i = at + 1; i < stop; ++i) {
        if (labelAt(i)) {
          stop = i;
          break;
        }
      }
      std::string operand;
      for (std::uint32_t i = at; i < stop; ++i) operand += hexDigit(digits_[i]);
      printer.line(labelled ? address(at) : noLabel, "HEX", operand, address(at));
      at = stop;
    }
  }

  const DecodeRules& rules_;
  const RuleTree& tree_;
  std::uint32_t firstAddress_;
  std::string_view text_;
  std::vector<std::uint8_t> digits_;
  std::vector<Statement> statements_;
  std::vector<bool> canLabel_;
  std::vector<std::uint32_t> targets_;
  std::unordered_map<std::uint32_t, std::vector<int>> refused_;
};

}  // namespace

const DecodeRules& decodeRules() {
  static const DecodeRules rules = generatedDecodeRules();
  return rules;
}

std::string labelName(std::uint32_t address) {
  std::string name = "L";
  appendHex(name, address);
  return name;
}

std::string disassemble(std::string_view digits, std::uint32_t firstAddress,
                        const DisassemblyOptions& options) {
  Decoder decoder(digits, firstAddress);
  decoder.decode();
  return decoder.listing(options);
}

}  // namespace quarnel
