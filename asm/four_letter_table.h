#pragma once

// The four-letter mnemonics: slots of five characters, the mnemonic and a
// blank, eleven slots to a row.

#include <iterator>
#include <string_view>

#include "asm/mnemonic_table.h"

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

/// Entries 0-3: CPEX, HS=0, ST=0, ST=1 (followed by the operand's digit);
/// entries 4-9: C=ST, ST=C, RTNC, NOP3, NOP4, NOP5.
inline constexpr std::string_view FourLetterOpcodes[] = {
    "80F", "82", "84", "85",  //
    "09", "0A", "400", "420", "6300", "64000",
};

/// The digits after "1" of R0=A ... D1=C, two per mnemonic, in index order.
inline constexpr std::string_view RegisterMovePairs = "000102030408090A0B0C101112131418191A1B1C30313435";

/// The digits after "8" of A=IN ... MP=0, two per mnemonic, in index order.
inline constexpr std::string_view InputShiftPairs = "02030610111213141516171C1D1E1F21222428";

inline constexpr MnemonicTable FourLetterTable = {FourLetterRows, std::size(FourLetterRows), 11, 5};

/// Index ranges of the four-letter mnemonics.
namespace four_index {
inline constexpr int lastRelative = 3;         ///< REL2 ... REL5
inline constexpr int firstEqualityTest = 4;    ///< ?A=B ... ?D#0
inline constexpr int firstOrderTest = 20;      ///< ?A>B ... ?D<C
inline constexpr int firstExchange = 28;       ///< ABEX ... DCEX
inline constexpr int firstNegation = 32;       ///< A=-A ... D=-D
inline constexpr int firstWithNibble = 36;     ///< CPEX, HS=0, ST=0, ST=1
inline constexpr int firstRegisterMove = 40;   ///< R0=A ... D1=C
inline constexpr int firstInputShift = 64;     ///< A=IN ... MP=0
inline constexpr int firstPcMove = 83;         ///< PC=A, PC=C, A=PC, C=PC
inline constexpr int firstFixed = 87;          ///< C=ST ... NOP5
inline constexpr int last = 92;
}  // namespace four_index

}  // namespace quarnel
