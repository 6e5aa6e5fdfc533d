#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "asm/statement_form.h"

namespace quarnel {

/// The jumps and calls, compared as whole strings in this order.
// clang-format off
constexpr std::array<std::string_view, 8> JumpMnemonics = {"GOC", "GONC", "GOTO", "GOLONG", "GOSUB", "GOSUBL", "GOVLNG", "GOSBVL"};
// clang-format on

/// Their forms, parallel to JumpMnemonics: the jumps count their offset from
/// its own first digit, the calls from the return address behind the
/// instruction; the last two take an absolute address.
// clang-format off
constexpr std::array<FormGroup, 8> JumpForms = {{
    {0, 0, OperandKind::Label, StateUse::ReadsLabel, "4", "", "", "", "", 2, 1},   // GOC
    {1, 1, OperandKind::Label, StateUse::ReadsLabel, "5", "", "", "", "", 2, 1},   // GONC
    {2, 2, OperandKind::Label, StateUse::ReadsLabel, "6", "", "", "", "", 3, 1},   // GOTO
    {3, 3, OperandKind::Label, StateUse::ReadsLabel, "8C", "", "", "", "", 4, 2},  // GOLONG
    {4, 4, OperandKind::Label, StateUse::ReadsLabel, "7", "", "", "", "", 3, 4},   // GOSUB
    {5, 5, OperandKind::Label, StateUse::ReadsLabel, "8E", "", "", "", "", 4, 6},  // GOSUBL
    {6, 6, OperandKind::Address, StateUse::TextOnly, "8D", "", "", "", "", 5},     // GOVLNG
    {7, 7, OperandKind::Address, StateUse::TextOnly, "8F", "", "", "", "", 5},     // GOSBVL
}};
// clang-format on
static_assert([] {
  for (const FormGroup& group : JumpForms) {
    if (!hasPlainFixedDigits(group)) return false;
  }
  return true;
}(), "a jump's digits hold a mark");

/// Longest mnemonic of the table.
constexpr std::size_t maxJumpMnemonicLength = 6;

}  // namespace quarnel
