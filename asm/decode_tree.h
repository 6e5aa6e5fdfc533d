#pragma once

// The disassembler's index of its rules: a tree with one branch per digit,
// each rule hanging at the node of the fixed digits before its first operand
// digit. Built once, by the build, from the derived rules (the generator
// writes it out as constant data beside them).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "asm/decode_table.h"

namespace quarnel {

/// No rule (the end of a node's list of rules).
constexpr std::int16_t noDecodeRule = -1;

/// A node in six bytes: the digits it has a child for, as bits, and where its
/// children stand, one after the other in the order of their digits. Most
/// nodes have no child; the whole tree stays within a few pages.
struct DecodeTreeNode {
  std::uint16_t childDigits = 0;  ///< bit d: a child for digit d
  std::uint16_t firstChild = 0;   ///< the index of the child of the lowest digit
  std::int16_t firstRule = noDecodeRule;
};

struct DecodeTree {
  std::vector<DecodeTreeNode> nodes;  ///< the root first
  /// Of each rule, the next rule of the same node, in the rules' order.
  std::vector<std::int16_t> nextRule;
};

/// The number of bits set in a 16-bit value, in a few instructions (the
/// compiler's builtin may be a call on a processor without POPCNT).
constexpr unsigned countBits16(unsigned x) {
  x = x - ((x >> 1) & 0x5555u);
  x = (x & 0x3333u) + ((x >> 2) & 0x3333u);
  x = (x + (x >> 4)) & 0x0F0Fu;
  return (x + (x >> 8)) & 0x1Fu;
}

/// The child of `node` for the digit (0 to 15), or 0 when it has none (the
/// root is no child).
inline std::size_t decodeTreeChild(const DecodeTreeNode* nodes, std::size_t node, unsigned digit) {
  const unsigned digits = nodes[node].childDigits;
  if ((digits >> digit & 1u) == 0) return 0;
  const unsigned below = digits & ((1u << digit) - 1u);
  return nodes[node].firstChild + std::size_t{countBits16(below)};
}

/// The tree of the rules; the rules of a node keep their order.
DecodeTree buildDecodeTree(const std::vector<DecodeRule>& rules);

bool operator==(const DecodeTreeNode& a, const DecodeTreeNode& b);

}  // namespace quarnel
