#pragma once

// The seven-letter instruction set, one source line per row as the
// instruction set lists them. Each slot is a mnemonic followed by one blank.

#include <iterator>
#include <string_view>

#include "asm/mnemonic_table.h"

namespace quarnel {

inline constexpr std::string_view SevenLetterRows[] = {
    "?ABIT=0 ?ABIT=1 ?CBIT=0 ?CBIT=1 AR0EX.F AR1EX.F AR2EX.F ",
    "AR3EX.F AR4EX.F CR0EX.F CR1EX.F CR2EX.F CR3EX.F CR4EX.F ",
};

inline constexpr MnemonicTable SevenLetterTable{SevenLetterRows, std::size(SevenLetterRows), 7, 8};

/// The fourth digit of the bit tests ?ABIT=0 ... ?CBIT=1.
inline constexpr std::string_view BitTestDigits = "67AB";

}  // namespace quarnel
