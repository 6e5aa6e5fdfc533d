#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace quarnel {

/// The jumps and calls, compared as whole strings in this order, and the
/// digits each one starts with (parallel to JumpMnemonics).
constexpr std::array<std::string_view, 8> JumpMnemonics = {"GOC", "GONC", "GOTO", "GOLONG", "GOSUB", "GOSUBL", "GOVLNG", "GOSBVL"};
constexpr std::array<std::string_view, 8> JumpPrefixes = {"4", "5", "6", "8C", "7", "8E", "8D", "8F"};

/// Longest entries of the two tables.
constexpr std::size_t maxJumpMnemonicLength = 6;
constexpr std::size_t maxJumpPrefixLength = 5;

}  // namespace quarnel
