#include "asm/disassembler.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

#include "asm/nibble_image.h"
#include "asm/packed_decode_rules.h"
#include "base/ascii.h"

namespace quarnel {
namespace {

constexpr std::size_t maxHexDigitsPerLine = 16;
// Columns of a line: label field, mnemonic, operand, then the address comment.
constexpr std::size_t labelColumnWidth = 9;
constexpr std::size_t mnemonicColumnWidth = 8;
constexpr std::size_t operandColumnWidth = 19;
constexpr std::size_t commentColumn = labelColumnWidth + mnemonicColumnWidth + operandColumnWidth;
constexpr std::size_t maxHexNumberDigits = 8;  // of a 32-bit address
constexpr char fieldMark = '.';
constexpr std::int16_t noRule = noDecodeRule;


/// Writes the value in hexadecimal, at least five digits; returns the end.
char* writeHex(char* out, std::uint32_t value) {
  constexpr int minDigits = 5;
  int digits = minDigits;
  while (digits < static_cast<int>(maxHexNumberDigits) && (value >> (4 * digits)) != 0) ++digits;
  char* const end = out + digits;
  for (char* p = end; p > out; value >>= 4) *--p = hexDigitCharacters[value & 15u];
  return end;
}

/// Room for an operand the decoder composes (a label name, "#" and up to
/// sixteen digits, a line of HEX digits).
struct OperandText {
  std::array<char, 24> text;
  std::string_view view(const char* end) const {
    return {text.data(), static_cast<std::size_t>(end - text.data())};
  }
};

/// The listing, written into one buffer and handed to the sink whenever it
/// fills: a line is composed in place, with no allocation of its own.
class Printer {
 public:
  Printer(const DisassemblyOptions& options, ListingSink& sink) : options_(options), sink_(sink) {
    text_.resize(pieceSize + blankedRoom);
  }

  void line(std::int64_t label, std::string_view mnemonic, std::string_view operand,
            std::uint32_t at) {
    const std::size_t length = maxLineRoom + mnemonic.size() + operand.size();
    // Blanks first, the fields over them: a line pads without a call.
    const std::size_t blanked = std::max(length, blankedRoom);
    char* const start = room(blanked);
    if (blanked == blankedRoom) {
      std::memset(start, ' ', blankedRoom);  // of a constant size: no call
    } else {
      std::memset(start, ' ', blanked);
    }
    char* p = start;
    if (label >= 0) {
      *p++ = ':';
      *p++ = 'L';
      p = writeHex(p, static_cast<std::uint32_t>(label));
    }
    p = padTo(start, p, labelColumnWidth);
    p = copy(p, mnemonic);
    if (!operand.empty()) {
      p = padTo(start, p, labelColumnWidth + mnemonicColumnWidth);
      p = copy(p, operand);
    }
    if (options_.plain) {
      while (p > start && p[-1] == ' ') --p;
    } else {
      p = padTo(start, p, commentColumn);
      *p++ = '*';
      *p++ = ' ';
      p = writeHex(p, at);
    }
    *p++ = '\n';
    size_ = static_cast<std::size_t>(p - text_.data());
  }

  /// Hands the lines not yet handed over to the sink.
  void flush() {
    if (size_ > 0) sink_.write(std::string_view(text_.data(), size_));
    size_ = 0;
  }

 private:
  // A piece of 64 KiB: few writes, and few pages of memory to touch.
  static constexpr std::size_t pieceSize = 65536;
  /// Room for all of a line but its mnemonic and operand: the label, the
  /// blanks, the address comment.
  static constexpr std::size_t maxLineRoom = commentColumn + 2 * maxHexNumberDigits + 8;
  /// What a line takes as a rule (its blanks set in one go).
  static constexpr std::size_t blankedRoom = 96;

  /// Where the next line goes, with room for `length` characters.
  char* room(std::size_t length) {
    if (size_ + length > text_.size()) {
      flush();
      if (length > text_.size()) text_.resize(length);
    }
    return text_.data() + size_;
  }

  static char* copy(char* p, std::string_view text) {
    std::memcpy(p, text.data(), text.size());
    return p + text.size();
  }

  /// Over the blanks up to the column; at least one blank between the
  /// fields, even after a long one.
  static char* padTo(char* start, char* p, std::size_t column) {
    if (static_cast<std::size_t>(p - start) >= column) return p[-1] == ' ' ? p : p + 1;
    return start + column;
  }

  const DisassemblyOptions& options_;
  ListingSink& sink_;
  std::string text_;  ///< its size is the room; size_ characters are written
  std::size_t size_ = 0;
};

enum class TestReturn : std::uint8_t { None, Rtnyes, Goyes };

/// How many of a pattern's first digits are known to match (the tree's walk
/// checked them).
struct KnownDigits {
  std::size_t count = 0;
};

/// One statement of the listing, or a run of data digits (rule noRule).
/// Eight bytes: a round of decoding keeps one for every few digits, and the
/// memory it touches counts.
struct Statement {
  std::uint32_t at;  ///< index of its first digit
  std::int16_t rule;
  std::uint8_t length;  ///< a longer run of data is several statements
  TestReturn testReturn;
};
static_assert(sizeof(Statement) == 8);

/// The longest run of data digits in one Statement.
constexpr std::uint32_t maxDataRun = UINT8_MAX;

class Decoder {
 public:
  Decoder(std::string_view text, std::uint32_t firstAddress)
      : rules_(packedDecodeRules()), firstAddress_(firstAddress), text_(text) {
    refusedHere_.assign(text.size(), false);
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
          checkTarget(s, s.at + rule(s).patternLength, rules_.goyes, refusals);
        }
      }
      if (refusals.empty()) break;
      refuse(refusals);
      previous_.swap(statements_);
    }
    std::sort(targets_.begin(), targets_.end());
    targets_.erase(std::unique(targets_.begin(), targets_.end()), targets_.end());
  }

  void list(const DisassemblyOptions& options, ListingSink& sink) const {
    Printer printer(options, sink);
    std::size_t nextTarget = 0;
    auto labelAt = [&](std::uint32_t index) {
      while (nextTarget < targets_.size() && targets_[nextTarget] < index) ++nextTarget;
      return nextTarget < targets_.size() && targets_[nextTarget] == index;
    };
    OperandText operand;
    for (std::size_t k = 0; k < statements_.size(); ++k) {
      const Statement& s = statements_[k];
      if (s.rule == noRule) {
        std::uint32_t end = s.at + s.length;
        while (k + 1 < statements_.size() && statements_[k + 1].rule == noRule) {
          end += statements_[++k].length;
        }
        printData(printer, s.at, end, labelAt);
        continue;
      }
      const PackedDecodeRule& r = rule(s);
      printer.line(labelAt(s.at) ? address(s.at) : noLabel, rules_.mnemonic(r),
                   operandText(s.at, r, operand), address(s.at));
      if (s.testReturn == TestReturn::None) continue;
      const std::uint32_t back = s.at + r.patternLength;
      const bool labelled = labelAt(back);
      if (s.testReturn == TestReturn::Rtnyes) {
        printer.line(labelled ? address(back) : noLabel, rules_.mnemonic(rules_.rtnyes), "",
                     address(back));
      } else {
        printer.line(labelled ? address(back) : noLabel, rules_.mnemonic(rules_.goyes),
                     operandText(back, rules_.goyes, operand), address(back));
      }
    }
    const auto end = static_cast<std::uint32_t>(text_.size());
    if (labelAt(end)) printer.line(address(end), "", "", address(end));
    printer.flush();
  }

 private:
  static constexpr std::int64_t noLabel = -1;

  const PackedDecodeRule& rule(const Statement& s) const {
    return rules_.rules[static_cast<std::size_t>(s.rule)];
  }
  std::uint32_t address(std::uint32_t index) const { return firstAddress_ + index; }
  /// The value of the digit at `index`, read from the text itself (a copy of
  /// the digits as values would cost as many pages of memory again).
  unsigned digit(std::size_t index) const {
    return hexValues[static_cast<unsigned char>(text_[index])];
  }

  /// Whether the rule's pattern holds at `at`; its first `checked` digits
  /// are known to.
  bool matches(const PackedDecodeRule& r, std::size_t at, KnownDigits checked = {}) const {
    if (at + r.patternLength > text_.size()) return false;
    const char* pattern = rules_.pool + r.text + r.mnemonicLength + r.operandLength;
    const char* text = text_.data() + at;
    for (std::size_t i = checked.count; i < r.patternLength; ++i) {
      if (pattern[i] != fieldMark && pattern[i] != text[i]) return false;
    }
    return true;
  }

  /// The statement that the rule gives at `at`, with the GOYES or RTNYES that
  /// must follow a test; false when it does not fit there.
  bool candidate(int index, std::size_t at, KnownDigits checked, Statement& s) const {
    const PackedDecodeRule& r = rules_.rules[static_cast<std::size_t>(index)];
    if (!matches(r, at, checked)) return false;
    s = Statement{static_cast<std::uint32_t>(at), static_cast<std::int16_t>(index), r.patternLength,
                  TestReturn::None};
    if (!r.isTest) return true;
    const std::size_t back = at + r.patternLength;
    // A test may end the code; otherwise GOYES or RTNYES comes next.
    if (back == text_.size()) return true;
    if (matches(rules_.rtnyes, back)) {
      s.testReturn = TestReturn::Rtnyes;
      s.length = static_cast<std::uint8_t>(s.length + rules_.rtnyes.patternLength);
      return true;
    }
    if (matches(rules_.goyes, back)) {
      s.testReturn = TestReturn::Goyes;
      s.length = static_cast<std::uint8_t>(s.length + rules_.goyes.patternLength);
      return true;
    }
    return false;
  }

  bool isRefused(std::size_t at, int index) const {
    if (!refusedHere_[at]) return false;
    return std::binary_search(refused_.begin(), refused_.end(),
                              std::make_pair(static_cast<std::uint32_t>(at), index));
  }

  /// Calls `visit` with each rule whose fixed prefix the digits from `at`
  /// hold, and the length of that prefix, walking the tree one digit at a time.
  template <typename Visit>
  void forEachPrefixRule(std::size_t at, Visit visit) const {
    std::size_t node = 0;
    for (std::size_t i = at;; ++i) {
      for (int rule = rules_.nodes[node].firstRule; rule != noRule;
           rule = rules_.nextRule[static_cast<std::size_t>(rule)]) {
        visit(rule, KnownDigits{i - at});
      }
      if (i >= text_.size()) return;
      node = decodeTreeChild(rules_.nodes, node, digit(i));
      if (node == 0) return;
    }
  }

  /// The longest statement that decodes at `at` (of equal lengths the first
  /// rule); data digits when none does. A place whose only statements were
  /// refused keeps their digits as data.
  Statement statementAt(std::size_t at) const {
    Statement best{static_cast<std::uint32_t>(at), noRule, 1, TestReturn::None};
    std::uint8_t refusedLength = 0;
    forEachPrefixRule(at, [&](int index, KnownDigits checked) {
      Statement s{};
      if (!candidate(index, at, checked, s)) return;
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

  /// Decodes from the first digit on. The statement at a place depends only
  /// on the rules refused there: one of the last round (in previous_) is
  /// taken again where no rule has been refused.
  void sweep() {
    statements_.clear();
    // A statement has one digit at least: no growth, and only the pages used
    // are touched.
    statements_.reserve(text_.size());
    std::size_t next = 0;  // in previous_
    for (std::size_t at = 0; at < text_.size();) {
      while (next < previous_.size() && previous_[next].at < at) ++next;
      const bool known = next < previous_.size() && previous_[next].at == at &&
                         previous_[next].rule != noRule && !refusedHere_[at];
      const Statement s = known ? previous_[next] : statementAt(at);
      if (s.rule == noRule && !statements_.empty() && statements_.back().rule == noRule &&
          statements_.back().length + s.length <= maxDataRun) {
        statements_.back().length = static_cast<std::uint8_t>(statements_.back().length + s.length);
      } else {
        statements_.push_back(s);
      }
      at += s.length;
    }
  }

  /// Where a label may stand: at the start of a statement (a GOYES or RTNYES
  /// included), anywhere in data, and at the end.
  void markStarts() {
    canLabel_.assign(text_.size() + 1, 0);
    canLabel_[text_.size()] = 1;
    for (const Statement& s : statements_) {
      if (s.rule == noRule) {
        std::fill(canLabel_.begin() + s.at, canLabel_.begin() + s.at + s.length, 1);
        continue;
      }
      canLabel_[s.at] = 1;
      if (s.testReturn != TestReturn::None) canLabel_[s.at + rule(s).patternLength] = 1;
    }
  }

  /// The offset field of a label rule at `at` as a two's complement number.
  std::int64_t offsetAt(std::uint32_t at, const PackedDecodeRule& r) const {
    std::int64_t value = 0;
    for (std::size_t i = r.fieldCount; i-- > 0;)
      value = value * 16 + digit(at + r.fieldPositions[i]);
    const std::int64_t limit = std::int64_t{1} << (4 * r.fieldCount);
    return value >= limit / 2 ? value - limit : value;
  }

  /// A statement whose label operand has no place, and its target.
  struct Refusal {
    const Statement* statement;
    std::int64_t target;
  };

  /// Records the target of the label operand of `r` at `at` in statement
  /// `s`, or the statement as refused when the target cannot carry a label.
  void checkTarget(const Statement& s, std::uint32_t at, const PackedDecodeRule& r,
                   std::vector<Refusal>& refusals) {
    const std::int64_t offset = offsetAt(at, r);
    const std::int64_t target = std::int64_t{at} + r.baseOffset + offset;
    // The assembler takes offsets of less than half the field's range either way.
    const std::int64_t half = std::int64_t{1} << (4 * r.fieldCount - 1);
    const bool fits = offset > -half && offset < half;
    if (fits && target >= 0 && target <= static_cast<std::int64_t>(text_.size()) &&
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
    for (const Statement* s : now) {
      refused_.emplace_back(s->at, s->rule);
      refusedHere_[s->at] = true;
    }
    std::sort(refused_.begin(), refused_.end());
  }

  /// The operand's text: in the pool, or composed in `room`.
  std::string_view operandText(std::uint32_t at, const PackedDecodeRule& r,
                               OperandText& room) const {
    char* p = room.text.data();
    switch (r.kind) {
      case DecodeOperand::Fixed:
        return rules_.operand(r);
      case DecodeOperand::Label: {
        const std::int64_t target = std::int64_t{at} + r.baseOffset + offsetAt(at, r);
        *p++ = 'L';
        p = writeHex(p, address(static_cast<std::uint32_t>(target)));
        return room.view(p);
      }
      case DecodeOperand::Value: {
        *p++ = '#';
        for (std::size_t i = r.fieldCount; i-- > 0;)
          *p++ = hexDigitCharacters[digit(at + r.fieldPositions[i])];
        return room.view(p);
      }
    }
    return {};
  }

  template <typename LabelAt>
  void printData(Printer& printer, std::uint32_t begin, std::uint32_t end, LabelAt labelAt) const {
    OperandText operand;
    for (std::uint32_t at = begin; at < end;) {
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
      char* p = operand.text.data();
      for (std::uint32_t i = at; i < stop; ++i) *p++ = hexDigitCharacters[digit(i)];
      printer.line(labelled ? address(at) : noLabel, "HEX", operand.view(p), address(at));
      at = stop;
    }
  }

  const PackedDecodeRules& rules_;
  std::uint32_t firstAddress_;
  std::string_view text_;
  std::vector<Statement> statements_;
  std::vector<Statement> previous_;     ///< of the round before, when there is one
  std::vector<std::uint8_t> canLabel_;  ///< bytes rather than bits: read at every target
  std::vector<std::uint32_t> targets_;
  /// The rules taken away at a place, as (place, rule), sorted; and whether a
  /// place has any, to skip the search at all others.
  std::vector<std::pair<std::uint32_t, int>> refused_;
  std::vector<bool> refusedHere_;
};

}  // namespace

std::string labelName(std::uint32_t address) {
  char text[1 + maxHexNumberDigits];
  text[0] = 'L';
  const char* end = writeHex(text + 1, address);
  return std::string(text, static_cast<std::size_t>(end - text));
}

void disassemble(std::string_view digits, std::uint32_t firstAddress,
                 const DisassemblyOptions& options, ListingSink& sink) {
  Decoder decoder(digits, firstAddress);
  decoder.decode();
  decoder.list(options, sink);
}

std::string disassemble(std::string_view digits, std::uint32_t firstAddress,
                        const DisassemblyOptions& options) {
  class StringSink final : public ListingSink {
   public:
    explicit StringSink(std::size_t digits) {
      text.reserve(digits * 12);  // about four digits to a line of 40 characters
    }
    void write(std::string_view piece) override { text += piece; }
    std::string text;
  };
  StringSink sink(digits.size());
  disassemble(digits, firstAddress, options, sink);
  return std::move(sink.text);
}

}  // namespace quarnel
