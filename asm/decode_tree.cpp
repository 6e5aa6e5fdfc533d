#include "asm/decode_tree.h"

#include <stdexcept>

#include "asm/nibble_image.h"

namespace quarnel {
namespace {

constexpr char fieldMark = '.';

}  // namespace

DecodeTree buildDecodeTree(const std::vector<DecodeRule>& rules) {
  // The tree is written out in 16-bit fields: the capacity is checked here,
  // at build time, rather than trusted.
  if (rules.size() > static_cast<std::size_t>(INT16_MAX)) {
    throw std::length_error("too many decoding rules for 16-bit rule numbers");
  }
  DecodeTree tree;
  tree.nextRule.assign(rules.size(), noDecodeRule);
  tree.nodes.emplace_back();
  std::vector<std::int16_t> lastRule{noDecodeRule};  // of each node, to keep the rules in order
  for (std::size_t i = 0; i < rules.size(); ++i) {
    std::size_t node = 0;
    for (char c : rules[i].pattern) {
      if (c == fieldMark) break;
      const unsigned digit = hexValue(c);
      if (tree.nodes[node].child[digit] == 0) {
        if (tree.nodes.size() > UINT16_MAX) {
          throw std::length_error("too many decoding tree nodes for 16-bit node numbers");
        }
        tree.nodes[node].child[digit] = static_cast<std::uint16_t>(tree.nodes.size());
        tree.nodes.emplace_back();
        lastRule.push_back(noDecodeRule);
      }
      node = tree.nodes[node].child[digit];
    }
    const auto index = static_cast<std::int16_t>(i);
    if (lastRule[node] == noDecodeRule) {
      tree.nodes[node].firstRule = index;
    } else {
      tree.nextRule[static_cast<std::size_t>(lastRule[node])] = index;
    }
    lastRule[node] = index;
  }
  return tree;
}

bool operator==(const DecodeTreeNode& a, const DecodeTreeNode& b) {
  return a.child == b.child && a.firstRule == b.firstRule;
}

}  // namespace quarnel
