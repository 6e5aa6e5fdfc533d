#pragma once

// The five-letter instruction set and the beginnings of the constant
// arithmetic A=A+n ... D=D-n, one source line per row as the instruction set
// lists them. Each slot is a mnemonic followed by one blank.

#include <iterator>
#include <string_view>

#include "asm/mnemonic_table.h"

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

/// Character k (from 0) is the last opcode digit of the mnemonic with index
/// 56 + k, for the indices 56 to 100.
inline constexpr std::string_view FiveLetterDigits = "367238BCD0123489ABC236789ABCDEF19ABE124803D67";

/// The first four characters of A=A+n ... D=D-n.
inline constexpr std::string_view ConstantArithmeticRow = "A=A+ B=B+ C=C+ D=D+ A=A- B=B- C=C- D=D- ";

inline constexpr MnemonicTable ConstantArithmeticTable{&ConstantArithmeticRow, 1, 8, 5};

}  // namespace quarnel
