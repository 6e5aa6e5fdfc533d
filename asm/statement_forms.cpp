#include "asm/statement_forms.h"

#include "asm/mnemonic_lookup.h"

namespace quarnel {
namespace {

using namespace statement_forms_detail;

template <const MnemonicTable& rows, const auto& forms>
StatementForm rowForm(std::string_view mnemonic) {
  const int index = mnemonicLookup<rows>.indexOf(mnemonic);
  if (index < 0) return {};
  return RowForms<rows, forms>::at(mnemonic, index);
}

/// A, B, C or D with + or -, then the constant 1 to 16 (checked when the
/// statement is encoded).
StatementForm constantArithmeticForm(std::string_view mnemonic) {
  const int index = mnemonicLookup<ConstantArithmeticTable>.indexOf(mnemonic.substr(0, 4));
  if (index < 0) return {};
  StatementForm form =
      RowForms<ConstantArithmeticTable, ConstantArithmeticForms>::at(mnemonic, index);
  form.countText = mnemonic.substr(4);
  return form;
}

StatementForm jumpForm(std::string_view mnemonic) {
  for (std::size_t i = 0; i < JumpMnemonics.size(); ++i) {
    if (JumpMnemonics[i] == mnemonic) return {mnemonic, &JumpForms[i], {}, {}};
  }
  return {};
}

/// An address load: the mnemonic is found anywhere in AddressLoadNames, but
/// names a load only when it stands at the start of a slot (so "L" and "LA"
/// are LAREL). Else LA(n) or LC(n).
StatementForm loadForm(std::string_view mnemonic) {
  constexpr std::size_t slotWidth = AddressLoadTable.slotWidth;
  const int index = mnemonicLookup<AddressLoadTable>.indexOf(mnemonic);
  if (index >= 0) {
    const std::string_view slot =
        AddressLoadNames.substr(static_cast<std::size_t>(index) * slotWidth);
    if (slot.substr(0, mnemonic.size()) == mnemonic) {
      return {mnemonic, &AddressLoadForms.groups[static_cast<std::size_t>(index)], {}, {}};
    }
  }
  for (const LoadedConstantForm& load : LoadedConstantForms) {
    const std::size_t head = load.head.size();
    if (mnemonic.substr(0, head) != load.head) continue;
    // The count stands between the parenthesis of the head and a last one.
    if (mnemonic.size() < head + 2 || mnemonic.back() != ')') return {};
    return {mnemonic, &load.group, {}, mnemonic.substr(head, mnemonic.size() - head - 1)};
  }
  return {};
}

StatementForm byLength(std::string_view mnemonic) {
  switch (mnemonic.size()) {
    case 2:
    case 3:
      return rowForm<ShortMnemonicTable, ShortMnemonicForms>(mnemonic);
    case 4:
      return rowForm<FourLetterTable, FourLetterForms>(mnemonic);
    case 5:
      if (StatementForm form = rowForm<FiveLetterTable, FiveLetterForms>(mnemonic)) return form;
      return constantArithmeticForm(mnemonic);
    case 6:
      if (StatementForm form = rowForm<SixLetterTable, SixLetterForms>(mnemonic)) return form;
      return constantArithmeticForm(mnemonic);
    case 7:
      // No constant form here: A=A+#10 and its kin are unknown.
      return rowForm<SevenLetterTable, SevenLetterForms>(mnemonic);
    default:
      return {};
  }
}

constexpr bool namedFormsArePlain() {
  for (const FormGroup& group : AddressLoadForms.groups) {
    if (!hasPlainFixedDigits(group)) return false;
  }
  for (const NamedForm& named : TestReturnForms) {
    if (!hasPlainFixedDigits(named.group)) return false;
  }
  return true;
}
static_assert(namedFormsArePlain(), "a label form's digits hold a mark");

}  // namespace

namespace statement_forms_detail {

StatementForm testReturnForm(std::string_view mnemonic) {
  for (const NamedForm& form : TestReturnForms) {
    if (form.mnemonic == mnemonic) return {mnemonic, &form.group, {}, {}};
  }
  return {};
}

StatementForm instructionForm(std::string_view mnemonic) {
  if (mnemonic[0] == 'G') return jumpForm(mnemonic);
  if (mnemonic[0] == 'L') return loadForm(mnemonic);
  return byLength(mnemonic);
}

}  // namespace statement_forms_detail

}  // namespace quarnel
