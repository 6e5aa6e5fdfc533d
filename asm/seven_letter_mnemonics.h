#pragma once

// The seven-letter instruction set, one source line per row as the
// instruction set lists them. Each slot is a mnemonic followed by one blank.

#include <iterator>
#include <string_view>

#include "asm/mnemonic_table.h"
#include "asm/statement_form.h"

namespace quarnel {

inline constexpr std::string_view SevenLetterRows[] = {
    "?ABIT=0 ?ABIT=1 ?CBIT=0 ?CBIT=1 AR0EX.F AR1EX.F AR2EX.F ",
    "AR3EX.F AR4EX.F CR0EX.F CR1EX.F CR2EX.F CR3EX.F CR4EX.F ",
};

inline constexpr MnemonicTable SevenLetterTable{SevenLetterRows, std::size(SevenLetterRows), 7, 8};

/// The forms of the rows, by mnemonic index.
// clang-format off
inline constexpr FormTable<2> SevenLetterForms = {SevenLetterTable, {{
    {0, 3, OperandKind::Nibble, StateUse::StartsTest, "808#", "6 7 A B"},                      // ?ABIT=0 ... ?CBIT=1
    {4, 13, OperandKind::Field, StateUse::TextOnly, "81Aa2#", "0 1 2 3 4 8 9 A B C", "81AF2#"},  // AR0EX.F ... CR4EX.F
}}};
// clang-format on

}  // namespace quarnel
