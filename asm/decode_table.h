#pragma once

// The disassembler's table: every statement the encoders accept, with the
// digits they give for it. It is not written by hand: deriveDecodeRules reads
// the statement forms the encoder reads (statement_forms.h), each with every
// operand its kind takes, so the decoder and the encoder cannot disagree.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quarnel {

/// What stands in a rule's operand.
enum class DecodeOperand : std::uint8_t {
  Fixed,  ///< `operand` as it is (empty when the statement takes none)
  Label,  ///< a label: the offset of its address from the rule's base
  Value,  ///< a number, written "#" and its hexadecimal digits
};

/// One statement and the digits it assembles to. In `pattern`, a "." marks a
/// digit of the label offset or of the value; all others are fixed digits.
struct DecodeRule {
  std::string mnemonic;
  std::string operand;  ///< Fixed only
  std::string pattern;
  DecodeOperand kind = DecodeOperand::Fixed;
  /// Label and Value: the pattern positions of the operand's digits, least
  /// significant first (a label's offset is two's complement in that width).
  std::vector<std::uint8_t> fieldPositions;
  /// Label: where the offset counts from, relative to the statement's first digit.
  int baseOffset = 0;
  /// A test: the next statement must be GOYES or RTNYES.
  bool isTest = false;

  std::size_t length() const { return pattern.size(); }
};

/// All rules in the order the tables reach them: the short, four-, five-,
/// six- and seven-letter rows, the constant arithmetic, the jumps, the
/// address loads, the constant loads. Of several statements that give the
/// same fixed digits only the first is kept, or the first that needs no
/// operand (XM=0 for HS=0 1). REL2-REL5 (an offset and no
/// fixed digit: every digit string would match) are left out, as are the data
/// directives.
struct DecodeRules {
  std::vector<DecodeRule> rules;
  DecodeRule goyes;   ///< GOYES label, read after a test
  DecodeRule rtnyes;  ///< RTNYES, read after a test
};

/// Builds the rules from the statement forms.
DecodeRules deriveDecodeRules();

/// The rules deriveDecodeRules gave when the library was built (the build
/// runs it in a generator, tools/generate_decode_rules.cpp, which writes them
/// as constant data: packed_decode_rules.h), unpacked.
DecodeRules generatedDecodeRules();

/// generatedDecodeRules, made once. The disassembler itself reads the packed
/// rules, which cost nothing to set up.
const DecodeRules& decodeRules();

bool operator==(const DecodeRule& a, const DecodeRule& b);
inline bool operator!=(const DecodeRule& a, const DecodeRule& b) { return !(a == b); }

}  // namespace quarnel
