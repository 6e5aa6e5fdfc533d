#pragma once

// The six-letter instruction set, one source line per row as the instruction
// set lists them. Each slot is a mnemonic followed by one blank.

#include <iterator>
#include <string_view>

#include "asm/mnemonic_table.h"
#include "asm/statement_form.h"

namespace quarnel {

inline constexpr std::string_view SixLetterRows[] = {
    "D0=(2) D0=(4) D0=(5) D1=(2) D1=(4) D1=(5) A=-A-1 B=-B-1 ",
    "C=-C-1 D=-D-1 ASRB.F BSRB.F CSRB.F DSRB.F A=R0.F A=R1.F ",
    "A=R2.F A=R3.F A=R4.F C=R0.F C=R1.F C=R2.F C=R3.F C=R4.F ",
    "R0=A.F R1=A.F R2=A.F R3=A.F R4=A.F R0=C.F R1=C.F R2=C.F ",
    "R3=C.F R4=C.F DAT0=A DAT1=A A=DAT0 A=DAT1 DAT0=C DAT1=C ",
    "C=DAT0 C=DAT1 D0=D0+ D1=D1+ D0=D0- D1=D1- ABIT=0 ABIT=1 ",
    "CBIT=0 CBIT=1 RTNSXM SETHEX SETDEC RSTK=C C=RSTK OUT=CS ",
    "UNCNFG CONFIG SHUTDN PC=(A) PC=(C) INTOFF CLRHST ",
};

inline constexpr MnemonicTable SixLetterTable{SixLetterRows, std::size(SixLetterRows), 8, 7};

/// The forms of the rows, by mnemonic index. The scratch registers R0 to R4
/// of register A are the digits 0 to 4, those of register C 8 to C; a memory
/// transfer's member is its digit and that digit + 8.
// clang-format off
inline constexpr FormTable<17> SixLetterForms = {SixLetterTable, {{
    {0, 0, OperandKind::Address, StateUse::TextOnly, "19", "", "", "", "", 2},  // D0=(2)
    {1, 1, OperandKind::Address, StateUse::TextOnly, "1A", "", "", "", "", 4},  // D0=(4)
    {2, 2, OperandKind::Address, StateUse::TextOnly, "1B", "", "", "", "", 5},  // D0=(5)
    {3, 3, OperandKind::Address, StateUse::TextOnly, "1D", "", "", "", "", 2},  // D1=(2)
    {4, 4, OperandKind::Address, StateUse::TextOnly, "1E", "", "", "", "", 4},  // D1=(4)
    {5, 5, OperandKind::Address, StateUse::TextOnly, "1F", "", "", "", "", 5},  // D1=(5)
    {6, 9, OperandKind::Field, StateUse::TextOnly, "Bb#", "C D E F", "F#"},                                // A=-A-1 ... D=-D-1
    {10, 13, OperandKind::Field, StateUse::TextOnly, "819a#", "0 1 2 3", "819F#"},                         // ASRB.F ... DSRB.F
    {14, 23, OperandKind::Field, StateUse::TextOnly, "81Aa1#", "0 1 2 3 4 8 9 A B C", "81AF1#"},           // A=R0.F ... C=R4.F
    {24, 33, OperandKind::Field, StateUse::TextOnly, "81Aa0#", "0 1 2 3 4 8 9 A B C", "81AF0#"},           // R0=A.F ... R4=C.F
    {34, 41, OperandKind::FieldOrCount, StateUse::TextOnly, "15#a", "08 19 2A 3B 4C 5D 6E 7F", "14#", "14%", "15%"},  // DAT0=A ... C=DAT1
    {42, 45, OperandKind::Count, StateUse::TextOnly, "1#", "6 7 8 C"},           // D0=D0+ ... D1=D1-
    {46, 49, OperandKind::Nibble, StateUse::TextOnly, "808#", "4 5 8 9"},        // ABIT=0 ... CBIT=1
    {50, 54, OperandKind::None, StateUse::TextOnly, "0#", "0 4 5 6 7"},          // RTNSXM ... C=RSTK
    {55, 58, OperandKind::None, StateUse::TextOnly, "80#", "0 4 5 7"},           // OUT=CS ... SHUTDN
    {59, 61, OperandKind::None, StateUse::TextOnly, "808#", "C E F"},            // PC=(A), PC=(C), INTOFF
    {62, 62, OperandKind::None, StateUse::TextOnly, "82F", ""},                  // CLRHST
}}};
// clang-format on

}  // namespace quarnel
