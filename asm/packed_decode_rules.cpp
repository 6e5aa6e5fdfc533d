/*
 * Expands the constant packed rules into DecodeRule objects; decodeRules does so for the whole set
 * at its first call and hands out the same object afterwards.
 */
#include "asm/packed_decode_rules.h"

namespace quarnel {

DecodeRule unpackDecodeRule(const PackedDecodeRules& rules, const PackedDecodeRule& rule) {
  DecodeRule unpacked;
  unpacked.mnemonic = rules.mnemonic(rule);
  unpacked.operand = rules.operand(rule);
  unpacked.pattern = rules.pattern(rule);
  unpacked.kind = rule.kind;
  // Only the first fieldCount entries are taken, so fieldCount must not exceed maxRuleFieldDigits.
  unpacked.fieldPositions.assign(rule.fieldPositions.begin(),
                                 rule.fieldPositions.begin() + rule.fieldCount);
  unpacked.baseOffset = rule.baseOffset;
  unpacked.isTest = rule.isTest;
  return unpacked;
}

DecodeRules generatedDecodeRules() {
  const PackedDecodeRules& packed = packedDecodeRules();
  DecodeRules rules;
  rules.rules.reserve(packed.ruleCount);
  for (std::size_t i = 0; i < packed.ruleCount; ++i) {
    rules.rules.push_back(unpackDecodeRule(packed, packed.rules[i]));
  }
  rules.goyes = unpackDecodeRule(packed, packed.goyes);
  rules.rtnyes = unpackDecodeRule(packed, packed.rtnyes);
  return rules;
}

const DecodeRules& decodeRules() {
  // Built once, even when several threads make the first call together.
  static const DecodeRules rules = generatedDecodeRules();
  return rules;
}

}  // namespace quarnel
