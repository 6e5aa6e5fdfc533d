#pragma once

#include <array>
#include <string_view>

#include "asm/mnemonic_table.h"
#include "asm/statement_form.h"

namespace quarnel {

/// The four address loads, each followed by one blank. A mnemonic that is
/// the beginning of one of them stands for the first that begins with it.
constexpr std::string_view AddressLoadNames = "LAREL LCREL LAABS LCABS ";

/// AddressLoadNames as a table of one row of four six-character slots.
constexpr MnemonicTable AddressLoadTable{&AddressLoadNames, 1, 4, 6};

/// The address loads' forms: five digits of a label's offset between the
/// digits before and after. LAREL is LA(5) and LCREL LC(5) with the offset
/// from the statement itself. LAABS is P= 0, RSTK=C, C=PC, LA(5) offset,
/// A=C+A A, C=RSTK: C=PC gives the address behind itself (8 nibbles on), to
/// which the offset is added. LCABS wraps the same in CAEX, so its C=PC ends
/// 10 nibbles on.
// clang-format off
inline constexpr FormTable<4> AddressLoadForms = {AddressLoadTable, {{
    {0, 0, OperandKind::Label, StateUse::ReadsLabel, "80824", "", "", "", "", 5, 0},                       // LAREL
    {1, 1, OperandKind::Label, StateUse::ReadsLabel, "34", "", "", "", "", 5, 0},                          // LCREL
    {2, 2, OperandKind::Label, StateUse::ReadsLabel, "200681B580824", "", "", "", "", 5, 8, "CA07"},       // LAABS
    {3, 3, OperandKind::Label, StateUse::ReadsLabel, "20DE0681B580824", "", "", "", "", 5, 10, "CA07DE"},  // LCABS
}}};
// clang-format on

/// LA(n) and LC(n): the count 1 to 16 written in the mnemonic, then n digits
/// of the operand, a number or a quoted text.
struct LoadedConstantForm {
  std::string_view head;  ///< the mnemonic up to its count
  FormGroup group;
};
// clang-format off
inline constexpr std::array<LoadedConstantForm, 2> LoadedConstantForms = {{
    {"LA(", {0, 0, OperandKind::LoadedDigits, StateUse::TextOnly, "8082n", ""}},
    {"LC(", {1, 1, OperandKind::LoadedDigits, StateUse::TextOnly, "3n", ""}},
}};
// clang-format on

}  // namespace quarnel
