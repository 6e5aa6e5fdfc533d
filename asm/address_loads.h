#pragma once

#include <string_view>

#include "asm/mnemonic_table.h"

namespace quarnel {

/// The four address loads, each followed by one blank. A mnemonic that is
/// the beginning of one of them stands for the first that begins with it.
constexpr std::string_view AddressLoadNames = "LAREL LCREL LAABS LCABS ";

/// AddressLoadNames as a table of one row of four six-character slots.
constexpr MnemonicTable AddressLoadTable{&AddressLoadNames, 1, 4, 6};

}  // namespace quarnel
