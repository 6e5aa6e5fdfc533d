#pragma once

// The two- and three-letter mnemonics: slots of four characters, a
// three-character mnemonic and a blank. The two-character P= is filled out to
// P== so that it matches the start of its own slot.

#include <iterator>
#include <string_view>

#include "asm/mnemonic_table.h"
#include "asm/statement_form.h"

namespace quarnel {

inline constexpr std::string_view ShortMnemonicRows[] = {
    "RSI RTN RTI P== ?P# ?P= P=C C=P HEX ASC NUL ",
    "A=0 B=0 C=0 D=0 A=B B=C C=A D=C B=A C=B A=C ",
    "C=D ASL BSL CSL DSL ASR BSR CSR DSR ",
};

inline constexpr MnemonicTable ShortMnemonicTable = {ShortMnemonicRows,
                                                     std::size(ShortMnemonicRows), 11, 4};

/// The forms of the rows, by mnemonic index.
// clang-format off
inline constexpr FormTable<9> ShortMnemonicForms = {ShortMnemonicTable, {{
    {0, 2, OperandKind::None, StateUse::TextOnly, "*", "80810 01 0F"},  // RSI, RTN, RTI
    {3, 3, OperandKind::Nibble, StateUse::TextOnly, "2", ""},           // P=
    {4, 5, OperandKind::Nibble, StateUse::StartsTest, "*", "88 89"},    // ?P#, ?P=
    {6, 7, OperandKind::Nibble, StateUse::TextOnly, "*", "80D 80C"},    // P=C, C=P
    {8, 8, OperandKind::HexDigits, StateUse::TextOnly, "", ""},         // HEX
    {9, 9, OperandKind::Text, StateUse::TextOnly, "", ""},              // ASC
    {10, 10, OperandKind::ZeroCount, StateUse::TextOnly, "", ""},       // NUL
    {11, 22, OperandKind::Field, StateUse::TextOnly, "Ab#", "0 1 2 3 4 5 6 7 8 9 A B", "D#"},  // A=0 ... C=D
    {23, 30, OperandKind::Field, StateUse::TextOnly, "Bb#", "0 1 2 3 4 5 6 7", "F#"},          // ASL ... DSR
}}};
// clang-format on

}  // namespace quarnel
