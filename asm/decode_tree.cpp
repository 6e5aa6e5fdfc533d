#include "asm/decode_tree.h"

#include <array>
#include <stdexcept>

#include "asm/nibble_image.h"

namespace quarnel {
namespace {

constexpr char fieldMark = '.';
constexpr std::size_t noNode = 0;  // the root is no child

/// A node as it is built: a child for each digit.
struct WideNode {
  std::array<std::size_t, 16> child{};
  std::int16_t firstRule = noDecodeRule;
};

}  // namespace

DecodeTree buildDecodeTree(const std::vector<DecodeRule>& rules) {
  // The tree is written out in 16-bit fields: the capacity is checked here,
  // at build time, rather than trusted.
  if (rules.size() > static_cast<std::size_t>(INT16_MAX)) {
    throw std::length_error("too many decoding rules for 16-bit rule numbers");
  }
  DecodeTree tree;
  tree.nextRule.assign(rules.size(), noDecodeRule);
  std::vector<WideNode> wide(1);
  std::vector<std::int16_t> lastRule{noDecodeRule};  // of each node, to keep the rules in order
  for (std::size_t i = 0; i < rules.size(); ++i) {
    std::size_t node = 0;
    for (char c : rules[i].pattern) {
      if (c == fieldMark) break;
      const unsigned digit = hexValue(c);
      if (wide[node].child[digit] == noNode) {
        wide[node].child[digit] = wide.size();
        wide.emplace_back();
        lastRule.push_back(noDecodeRule);
      }
      node = wide[node].child[digit];
    }
    const auto index = static_cast<std::int16_t>(i);
    if (lastRule[node] == noDecodeRule) {
      wide[node].firstRule = index;
    } else {
      tree.nextRule[static_cast<std::size_t>(lastRule[node])] = index;
    }
    lastRule[node] = index;
  }
  if (wide.size() > UINT16_MAX) {
    throw std::length_error("too many decoding tree nodes for 16-bit node numbers");
  }
  // Breadth first: the children of a node come out one after the other.
  std::vector<std::size_t> order{0};
  tree.nodes.resize(wide.size());
  for (std::size_t k = 0; k < order.size(); ++k) {
    const WideNode& node = wide[order[k]];
    DecodeTreeNode& packed = tree.nodes[k];
    packed.firstRule = node.firstRule;
    packed.firstChild = static_cast<std::uint16_t>(order.size());
    for (unsigned digit = 0; digit < 16; ++digit) {
      if (node.child[digit] == noNode) continue;
      packed.childDigits = static_cast<std::uint16_t>(packed.childDigits | 1u << digit);
      order.push_back(node.child[digit]);
    }
    if (packed.childDigits == 0) packed.firstChild = 0;
  }
  return tree;
}

bool operator==(const DecodeTreeNode& a, const DecodeTreeNode& b) {
  return a.childDigits == b.childDigits && a.firstChild == b.firstChild &&
         a.firstRule == b.firstRule;
}

}  // namespace quarnel
