#include "asm/decode_tree.h"

#include <gtest/gtest.h>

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
  ASSERT_EQ(tree.nodes.size(), 3u);
  const DecodeTreeNode& root = tree.nodes[0];
  EXPECT_EQ(root.firstRule, 4);
  const DecodeTreeNode& one = tree.nodes[root.child[1]];
  EXPECT_EQ(one.firstRule, 0);
  EXPECT_EQ(tree.nextRule[0], 2);
  EXPECT_EQ(tree.nextRule[2], noDecodeRule);
  const DecodeTreeNode& twelve = tree.nodes[one.child[2]];
  EXPECT_EQ(twelve.firstRule, 1);
  EXPECT_EQ(tree.nextRule[1], 3);
  EXPECT_EQ(tree.nextRule[3], noDecodeRule);
  EXPECT_EQ(tree.nextRule[4], noDecodeRule);
}

TEST(DecodeTree, TheBuiltTreeIsTheOneTheEncodersRulesGiveNow) {
  const DecodeTree derived = buildDecodeTree(deriveDecodeRules().rules);
  const PackedDecodeRules& built = packedDecodeRules();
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
