#pragma once

// The disassembler's index of its rules: a tree with one branch per digit,
// each rule hanging at the node of the fixed digits before its first operand
// digit. Built once, by the build, from the derived rules (the generator
// writes it out as constant data beside them).

#include <array>
#include <cstdint>
#include <vector>

#include "asm/decode_table.h"

namespace quarnel {

/// No rule (the end of a node's list of rules).
constexpr std::int16_t noDecodeRule = -1;

struct DecodeTreeNode {
  std::array<std::uint16_t, 16> child{};  ///< 0: none (the root is no child)
  std::int16_t firstRule = noDecodeRule;
};

struct DecodeTree {
  std::vector<DecodeTreeNode> nodes;  ///< the root first
  /// Of each rule, the next rule of the same node, in the rules' order.
  std::vector<std::int16_t> nextRule;
};

/// The tree of the rules; the rules of a node keep their order.
DecodeTree buildDecodeTree(const std::vector<DecodeRule>& rules);

bool operator==(const DecodeTreeNode& a, const DecodeTreeNode& b);

}  // namespace quarnel
