#pragma once

// The disassembler's rules as constant data: the generator
// (tools/generate_decode_rules.cpp) writes them, with their decoding tree, at
// build time, so that a process starts with them in place and builds nothing.
// No pointer inside: the texts are offsets in one pool, and the data needs no
// relocation when the program is loaded.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "asm/decode_table.h"
#include "asm/decode_tree.h"

namespace quarnel {

/// The most operand digits of a rule (LA(16) loads sixteen).
constexpr std::size_t maxRuleFieldDigits = 16;

/// A DecodeRule whose texts stand in the pool: the mnemonic at `text`, the
/// operand right after it, then the pattern.
struct PackedDecodeRule {
  std::uint32_t text;
  std::uint8_t mnemonicLength;
  std::uint8_t operandLength;
  std::uint8_t patternLength;
  DecodeOperand kind;
  std::uint8_t fieldCount;
  bool isTest;
  std::int32_t baseOffset;
  std::array<std::uint8_t, maxRuleFieldDigits> fieldPositions;
};

struct PackedDecodeRules {
  const PackedDecodeRule* rules;
  std::size_t ruleCount;
  PackedDecodeRule goyes;
  PackedDecodeRule rtnyes;
  const char* pool;
  const DecodeTreeNode* nodes;
  std::size_t nodeCount;
  const std::int16_t* nextRule;  ///< ruleCount of them

  std::string_view mnemonic(const PackedDecodeRule& r) const {
    return {pool + r.text, r.mnemonicLength};
  }
  std::string_view operand(const PackedDecodeRule& r) const {
    return {pool + r.text + r.mnemonicLength, r.operandLength};
  }
  std::string_view pattern(const PackedDecodeRule& r) const {
    return {pool + r.text + r.mnemonicLength + r.operandLength, r.patternLength};
  }
};

/// The rules and tree the generator wrote (defined in the generated source).
const PackedDecodeRules& packedDecodeRules();

/// A packed rule back to a DecodeRule.
DecodeRule unpackDecodeRule(const PackedDecodeRules& rules, const PackedDecodeRule& rule);

}  // namespace quarnel
