#pragma once

// The six-letter instruction set, one source line per row as the instruction
// set lists them. Each slot is a mnemonic followed by one blank.

#include <iterator>
#include <string_view>

#include "asm/mnemonic_table.h"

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

/// Characters 0 to 5: the second digit of the pointer loads with index 0 to
/// 5. Characters 6 to 25: the last fixed digit of the mnemonics with index 42
/// to 61 (character index - 36).
inline constexpr std::string_view SixLetterDigits = "9ABDEF678C4589045670457CEF";

/// The digit of scratch register j of a group of ten moves or exchanges:
/// R0 to R4 of register A (j = 0 to 4) are 0 to 4, those of register C
/// (j = 5 to 9) are 8 to C.
char scratchRegisterDigit(int j);

}  // namespace quarnel
