#pragma once

// The five-letter instruction set and the beginnings of the constant
// arithmetic A=A+n ... D=D-n, one source line per row as the instruction set
// lists them. Each slot is a mnemonic followed by one blank.

#include <iterator>
#include <string_view>

#include "asm/mnemonic_table.h"
#include "asm/statement_form.h"

namespace quarnel {

inline constexpr std::string_view FiveLetterRows[] = {
    "A=A+B B=B+C C=C+A D=D+C A=A+A B=B+B C=C+C D=D+D B=A+B ",
    "C=B+C A=C+A C=D+C A=A-1 B=B-1 C=C-1 D=D-1 A=A-B B=B-C ",
    "C=C-A D=D-C A=A+1 B=B+1 C=C+1 D=D+1 B=B-A C=C-B A=A-C ",
    "C=C-D A=B-A B=C-B C=A-C D=C-D A=A&B B=B&C C=C&A D=D&C ",
    "B=A&B C=B&C A=C&A C=D&C A=A!B B=B!C C=C!A D=D!C B=A!B ",
    "C=B!C A=C!A C=D!C ?A>=B ?B>=C ?C>=A ?D>=C ?A<=B ?B<=C ",
    "?C<=A ?D<=C ?HS=0 ?ST=0 ?ST=1 RTNSC RTNCC CLRST CSTEX ",
    "P=P+1 P=P-1 AR0EX AR1EX AR2EX AR3EX AR4EX CR0EX CR1EX ",
    "CR2EX CR3EX CR4EX AD0EX AD1EX CD0EX CD1EX D0=AS D1=AS ",
    "AD0XS AD1XS D0=CS D1=CS CD0XS CD1XS OUT=C C+P+1 RESET ",
    "BUSCC SREQ? ?XM=0 ?SB=0 ?SR=0 ?MP=0 INTON BUSCB BUSCD ",
    "APCEX CPCEX RTNNC ",
};

inline constexpr MnemonicTable FiveLetterTable{FiveLetterRows, std::size(FiveLetterRows), 9, 6};

/// The forms of the rows, by mnemonic index.
// clang-format off
inline constexpr FormTable<13> FiveLetterForms = {FiveLetterTable, {{
    {0, 15, OperandKind::Field, StateUse::TextOnly, "Aa#", "0 1 2 3 4 5 6 7 8 9 A B C D E F", "C#"},     // A=A+B ... D=D-C
    {16, 31, OperandKind::Field, StateUse::TextOnly, "Ba#", "0 1 2 3 4 5 6 7 8 9 A B C D E F", "E#"},    // A=A+1 ... D=C-D
    {32, 47, OperandKind::Field, StateUse::TextOnly, "0Ea#", "0 1 2 3 4 5 6 7 8 9 A B C D E F", "0EF#"}, // A=A&B ... C=D!C
    {48, 55, OperandKind::Field, StateUse::StartsTest, "9b#", "8 9 A B C D E F", "8B#"},  // ?A>=B ... ?D<=C
    {56, 58, OperandKind::Nibble, StateUse::StartsTest, "8#", "3 6 7"},                   // ?HS=0, ?ST=0, ?ST=1
    {59, 64, OperandKind::None, StateUse::TextOnly, "0#", "2 3 8 B C D"},                 // RTNSC ... P=P-1
    {65, 74, OperandKind::None, StateUse::TextOnly, "12#", "0 1 2 3 4 8 9 A B C"},        // AR0EX ... CR4EX
    {75, 86, OperandKind::None, StateUse::TextOnly, "13#", "2 3 6 7 8 9 A B C D E F"},    // AD0EX ... CD1XS
    {87, 91, OperandKind::None, StateUse::TextOnly, "80#", "1 9 A B E"},                  // OUT=C ... SREQ?
    {92, 95, OperandKind::None, StateUse::StartsTest, "83#", "1 2 4 8"},                  // ?XM=0 ... ?MP=0
    {96, 98, OperandKind::None, StateUse::TextOnly, "808#", "0 3 D"},                     // INTON, BUSCB, BUSCD
    {99, 100, OperandKind::None, StateUse::TextOnly, "81B#", "6 7"},                      // APCEX, CPCEX
    {101, 101, OperandKind::None, StateUse::TextOnly, "500", ""},                         // RTNNC
}}};
// clang-format on

/// The first four characters of A=A+n ... D=D-n.
inline constexpr std::string_view ConstantArithmeticRow =
    "A=A+ B=B+ C=C+ D=D+ A=A- B=B- C=C- D=D- ";

inline constexpr MnemonicTable ConstantArithmeticTable{&ConstantArithmeticRow, 1, 8, 5};

/// The constant arithmetic's forms, by the index of the mnemonic's first four
/// characters in ConstantArithmeticRow; the constant 1 to 16 written in the
/// mnemonic is the "n". A=A+1 ... D=D+1 and A=A-1 ... D=D-1 are rows of their
/// own, so their constant form takes the other spelling (A=A+#1).
// clang-format off
inline constexpr FormTable<1> ConstantArithmeticForms = {ConstantArithmeticTable, {{
    {0, 7, OperandKind::Field, StateUse::TextOnly, "818a#n", "0 1 2 3 8 9 A B", "818F#n"},
}}};
// clang-format on

}  // namespace quarnel
