#pragma once

// The four-letter mnemonics: slots of five characters, the mnemonic and a
// blank, eleven slots to a row.

#include <iterator>
#include <string_view>

#include "asm/mnemonic_table.h"
#include "asm/statement_form.h"

namespace quarnel {

inline constexpr std::string_view FourLetterRows[] = {
    "REL2 REL3 REL4 REL5 ?A=B ?B=C ?C=A ?D=C ?A#B ?B#C ?C#A ",
    "?D#C ?A=0 ?B=0 ?C=0 ?D=0 ?A#0 ?B#0 ?C#0 ?D#0 ?A>B ?B>C ",
    "?C>A ?D>C ?A<B ?B<C ?C<A ?D<C ABEX BCEX CAEX DCEX A=-A ",
    "B=-B C=-C D=-D CPEX HS=0 ST=0 ST=1 R0=A R1=A R2=A R3=A ",
    "R4=A R0=C R1=C R2=C R3=C R4=C A=R0 A=R1 A=R2 A=R3 A=R4 ",
    "C=R0 C=R1 C=R2 C=R3 C=R4 D0=A D1=A D0=C D1=C A=IN C=IN ",
    "C=ID ASLC BSLC CSLC DSLC ASRC BSRC CSRC DSRC ASRB BSRB ",
    "CSRB DSRB XM=0 SB=0 SR=0 MP=0 PC=A PC=C A=PC C=PC C=ST ",
    "ST=C RTNC NOP3 NOP4 NOP5 ",
};

inline constexpr MnemonicTable FourLetterTable = {FourLetterRows, std::size(FourLetterRows), 11, 5};

/// The forms of the rows, by mnemonic index. REL2 ... REL5 are the offset
/// alone, counted from the statement itself.
// clang-format off
inline constexpr FormTable<13> FourLetterForms = {FourLetterTable, {{
    {0, 0, OperandKind::Label, StateUse::ReadsLabel, "", "", "", "", "", 2},  // REL2
    {1, 1, OperandKind::Label, StateUse::ReadsLabel, "", "", "", "", "", 3},  // REL3
    {2, 2, OperandKind::Label, StateUse::ReadsLabel, "", "", "", "", "", 4},  // REL4
    {3, 3, OperandKind::Label, StateUse::ReadsLabel, "", "", "", "", "", 5},  // REL5
    {4, 19, OperandKind::Field, StateUse::StartsTest, "9a#", "0 1 2 3 4 5 6 7 8 9 A B C D E F", "8A#"},  // ?A=B ... ?D#0
    {20, 27, OperandKind::Field, StateUse::StartsTest, "9b#", "0 1 2 3 4 5 6 7", "8B#"},  // ?A>B ... ?D<C
    {28, 31, OperandKind::Field, StateUse::TextOnly, "Ab#", "C D E F", "D#"},             // ABEX ... DCEX
    {32, 35, OperandKind::Field, StateUse::TextOnly, "Bb#", "8 9 A B", "F#"},             // A=-A ... D=-D
    {36, 39, OperandKind::Nibble, StateUse::TextOnly, "*", "80F 82 84 85"},               // CPEX, HS=0, ST=0, ST=1
    // R0=A ... D1=C
    {40, 63, OperandKind::None, StateUse::TextOnly, "1*", "00 01 02 03 04 08 09 0A 0B 0C 10 11 12 13 14 18 19 1A 1B 1C 30 31 34 35"},
    // A=IN ... MP=0
    {64, 82, OperandKind::None, StateUse::TextOnly, "8*", "02 03 06 10 11 12 13 14 15 16 17 1C 1D 1E 1F 21 22 24 28"},
    {83, 86, OperandKind::None, StateUse::TextOnly, "81B#", "2 3 4 5"},                   // PC=A, PC=C, A=PC, C=PC
    {87, 92, OperandKind::None, StateUse::TextOnly, "*", "09 0A 400 420 6300 64000"},     // C=ST, ST=C, RTNC, NOP3, NOP4, NOP5
}}};
// clang-format on

}  // namespace quarnel
