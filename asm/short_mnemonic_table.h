#pragma once

// The two- and three-letter mnemonics: slots of four characters, a
// three-character mnemonic and a blank. The two-character P= is filled out to
// P== so that it matches the start of its own slot.

#include <iterator>
#include <string_view>

#include "asm/mnemonic_table.h"

namespace quarnel {

inline constexpr std::string_view ShortMnemonicRows[] = {
    "RSI RTN RTI P== ?P# ?P= P=C C=P HEX ASC NUL ",
    "A=0 B=0 C=0 D=0 A=B B=C C=A D=C B=A C=B A=C ",
    "C=D ASL BSL CSL DSL ASR BSR CSR DSR ",
};

/// Opcodes of RSI, RTN, RTI (complete) and of P=, ?P#, ?P=, P=C, C=P (followed
/// by the operand's digit), by mnemonic index.
inline constexpr std::string_view ShortOpcodes[] = {"80810", "01", "0F", "2", "88", "89", "80D", "80C"};

inline constexpr MnemonicTable ShortMnemonicTable = {ShortMnemonicRows, std::size(ShortMnemonicRows), 11, 4};

/// Index ranges of the short mnemonics.
namespace short_index {
inline constexpr int lastWithoutOperand = 2;  ///< RSI, RTN, RTI
inline constexpr int lastWithNibble = 7;      ///< P=, ?P#, ?P=, P=C, C=P
inline constexpr int hex = 8;                 ///< data directives HEX, ASC, NUL
inline constexpr int asc = 9;
inline constexpr int nul = 10;
inline constexpr int firstRegister = 11;  ///< A=0 ... C=D
inline constexpr int firstShift = 23;     ///< ASL ... DSR
}  // namespace short_index

}  // namespace quarnel
