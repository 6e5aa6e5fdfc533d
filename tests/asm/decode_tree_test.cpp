/*
 * Checks the tree that sorts decode rules by the fixed digits at the start of their patterns.
 * Small hand-made rule lists show its shape: a node leads to its first rule, nextRule chains the
 * others of that node by index, and childDigits tells which digits have a child. The last test
 * compares the packed tables with a tree built afresh from the encoders' rules.
 */
#include "asm/decode_tree.h"

#include <gtest/gtest.h>

#include <utility>

#include "asm/packed_decode_rules.h"

namespace quarnel {
namespace {

DecodeRule ruleOf(const std::string& pattern) {
  DecodeRule rule;
  rule.mnemonic = pattern;
  rule.pattern = pattern;
  return rule;
}

TEST(DecodeTree, RulesHangAtTheirFixedPrefixInTheirOrder) {
  // "1.." and "1" end at the node of "1", "12" and "12.4" at the node of "12".
  const DecodeTree tree =
      buildDecodeTree({ruleOf("1.."), ruleOf("12"), ruleOf("1"), ruleOf("12.4"), ruleOf("..")});
  // The nodes are the root, 1 and 12. The 4 in 12.4 makes no node, as it comes after a dot.
  ASSERT_EQ(tree.nodes.size(), 3u);
  const DecodeTreeNode* nodes = tree.nodes.data();
  // The pattern of two dots has no fixed prefix, so rule 4 hangs at the root.
  EXPECT_EQ(nodes[0].firstRule, 4);
  // Index 0 is the root, which is nobody's child, so 0 can mean that there is no child.
  EXPECT_EQ(decodeTreeChild(nodes, 0, 2), 0u);
  const std::size_t one = decodeTreeChild(nodes, 0, 1);
  ASSERT_NE(one, 0u);
  EXPECT_EQ(nodes[one].firstRule, 0);
  EXPECT_EQ(tree.nextRule[0], 2);
  EXPECT_EQ(tree.nextRule[2], noDecodeRule);
  const std::size_t twelve = decodeTreeChild(nodes, one, 2);
  ASSERT_NE(twelve, 0u);
  EXPECT_EQ(nodes[twelve].firstRule, 1);
  EXPECT_EQ(nodes[twelve].childDigits, 0u);
  EXPECT_EQ(tree.nextRule[1], 3);
  EXPECT_EQ(tree.nextRule[3], noDecodeRule);
  EXPECT_EQ(tree.nextRule[4], noDecodeRule);
}

TEST(DecodeTree, TheChildrenOfANodeStandInTheOrderOfTheirDigits) {
  const DecodeTree tree = buildDecodeTree({ruleOf("F"), ruleOf("3"), ruleOf("0"), ruleOf("31")});
  const DecodeTreeNode* nodes = tree.nodes.data();
  // Bit n stands for digit n: bits 15, 3 and 0 give 0x8009.
  EXPECT_EQ(nodes[0].childDigits, 0x8009u);
  for (const auto& [digit, rule] : {std::pair{0u, 2}, std::pair{3u, 1}, std::pair{15u, 0}}) {
    const std::size_t child = decodeTreeChild(nodes, 0, digit);
    ASSERT_NE(child, 0u) << "digit " << digit;
    EXPECT_EQ(nodes[child].firstRule, rule) << "digit " << digit;
  }
  EXPECT_EQ(nodes[decodeTreeChild(nodes, decodeTreeChild(nodes, 0, 3), 1)].firstRule, 3);
}

TEST(DecodeTree, TheBuiltTreeIsTheOneTheEncodersRulesGiveNow) {
  const DecodeTree derived = buildDecodeTree(deriveDecodeRules().rules);
  const PackedDecodeRules& built = packedDecodeRules();
  // The sizes must agree first, since the loops index the packed arrays by the derived counts.
  ASSERT_EQ(built.nodeCount, derived.nodes.size());
  for (std::size_t i = 0; i < derived.nodes.size(); ++i) {
    EXPECT_TRUE(built.nodes[i] == derived.nodes[i]) << "node " << i;
  }
  ASSERT_EQ(built.ruleCount, derived.nextRule.size());
  for (std::size_t i = 0; i < derived.nextRule.size(); ++i) {
    EXPECT_EQ(built.nextRule[i], derived.nextRule[i]) << "rule " << i;
  }
}

}  // namespace
}  // namespace quarnel
