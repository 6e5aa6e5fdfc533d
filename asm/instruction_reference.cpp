#include "asm/instruction_reference.h"

#include <string_view>

#include "asm/statement_forms.h"

namespace quarnel {
namespace {

constexpr std::size_t mnemonicColumn = 9;
constexpr std::size_t operandColumn = 29;

constexpr std::string_view legend =
    "QUARNEL instruction reference: every statement form the assembler knows.\n"
    "\n"
    "Digits stand as they go into the object, first digit first. In them:\n"
    "  a   the field code: P 0, WP 1, XS 2, X 3, S 4, M 5, B 6, W 7\n"
    "  b   the field code + 8\n"
    "  n   one digit: a value 0 to 15, or a count 1 to 16 less one (written\n"
    "      in the operand, or in the mnemonic for A=A+n and its kin, LA(n), LC(n))\n"
    "  v   the digits of a number, lowest first (higher digits are dropped)\n"
    "  o   the digits of a label's offset, lowest first\n"
    "A field operand takes the digits after \"A:\" for A, after \"B:\" for B when\n"
    "they are given, and the others for the rest.\n"
    "A test (a mnemonic written with \"?\") must be followed by GOYES or RTNYES.\n"
    "\n";

void pad(std::string& out, std::size_t column) {
  const std::size_t lineStart = out.rfind('\n') + 1;
  const std::size_t used = out.size() - lineStart;
  out.append(used < column ? column - used : 1, ' ');
}

std::string filled(std::string_view pattern, const StatementForm& form, char count) {
  return std::string(FormDigits(pattern, form.member, count));
}

std::string operandText(const FormGroup& group, std::size_t valueDigits) {
  switch (group.operand) {
    case OperandKind::None:
      return "-";
    case OperandKind::Field:
      return "field";
    case OperandKind::FieldOrCount:
      return "field, or count 1-16";
    case OperandKind::Nibble:
      return "value 0-15";
    case OperandKind::Count:
      return "count 1-16";
    case OperandKind::Address:
      return "number (" + std::to_string(valueDigits) + " digits)";
    case OperandKind::Label:
      return "label (" + std::to_string(group.width) + " digits)";
    case OperandKind::HexDigits:
      return "hexadecimal digits";
    case OperandKind::Text:
      return "text (at most 127)";
    case OperandKind::ZeroCount:
      return "count 0-255";
    case OperandKind::LoadedDigits:
      return "number or \"text\"";
    case OperandKind::SourceFile:
      return "-";
    case OperandKind::ObjectFile:
      return "first nibble";
    case OperandKind::ConstantValue:
      return "number";
  }
  return {};
}

/// The digits column: the form's digits with the operand's marks.
std::string digitsText(const StatementForm& form, char count) {
  const FormGroup& group = *form.group;
  const std::string digits = filled(group.digits, form, count);
  switch (group.operand) {
    case OperandKind::None:
      return digits;
    case OperandKind::FieldOrCount:
    case OperandKind::Field: {
      std::string text = "A: " + filled(group.aField, form, count);
      if (!group.bField.empty()) text += "  B: " + filled(group.bField, form, count);
      text += "  others: " + digits;
      if (group.operand == OperandKind::FieldOrCount) {
        text += "  count: " + filled(group.count, form, count) + "n";
      }
      return text;
    }
    case OperandKind::Nibble:
    case OperandKind::Count:
      return digits + "n";
    case OperandKind::Address:
      return digits + std::string(group.width, 'v');
    case OperandKind::Label:
      return digits + std::string(group.width, 'o') + filled(group.tail, form, count);
    case OperandKind::LoadedDigits:
      return digits + "v...";
    case OperandKind::HexDigits:
      return "the digits as written";
    case OperandKind::Text:
      return "two digits per character, low first";
    case OperandKind::ZeroCount:
      return "that many 0";
    default:
      return "-";
  }
}

std::string noteText(const FormGroup& group) {
  if (group.state == StateUse::EndsTest && group.operand == OperandKind::Label) {
    return "only right after a test; offset from the statement's nibble " +
           std::to_string(group.base);
  }
  switch (group.operand) {
    case OperandKind::Label:
      return "offset from the statement's nibble " + std::to_string(group.base);
    case OperandKind::LoadedDigits:
      return "n + 1 digits";
    case OperandKind::SourceFile:
      return "assembles the source NAME here, .asm added to a name without a dot";
    case OperandKind::ObjectFile:
      return "copies the object NAME from that nibble on";
    case OperandKind::ConstantValue:
      return "defines the constant NAME";
    default:
      break;
  }
  switch (group.state) {
    case StateUse::StartsTest:
      return "a test";
    case StateUse::EndsTest:
      return "only right after a test";
    default:
      return {};
  }
}

void addLine(std::string& out, std::string_view mnemonic, const StatementForm& form,
             std::size_t valueDigits = 0) {
  const FormGroup& group = *form.group;
  out += mnemonic;
  pad(out, mnemonicColumn);
  out += operandText(group, valueDigits == 0 ? group.width : valueDigits);
  pad(out, operandColumn);
  out += digitsText(form, 'n');
  const std::string note = noteText(group);
  if (!note.empty()) out += "   (" + note + ")";
  out += '\n';
}

void addNamed(std::string& out, std::string_view mnemonic, const FormGroup& group) {
  addLine(out, mnemonic, StatementForm{mnemonic, &group, {}, {}});
}

}  // namespace

std::string instructionReference() {
  std::string out(legend);
  out += "MNEMONIC";
  pad(out, mnemonicColumn);
  out += "OPERAND";
  pad(out, operandColumn);
  out += "DIGITS\n";
  forEachRowForm([&out](const StatementForm& form) { addLine(out, form.mnemonic, form); });
  constexpr std::size_t slotWidth = ConstantArithmeticTable.slotWidth;
  for (std::size_t at = 0; at < ConstantArithmeticRow.size(); at += slotWidth) {
    const std::string mnemonic = std::string(ConstantArithmeticRow.substr(at, slotWidth - 1)) + "n";
    addLine(out, mnemonic, findStatementForm(mnemonic, false));
  }
  for (std::size_t i = 0; i < JumpMnemonics.size(); ++i)
    addNamed(out, JumpMnemonics[i], JumpForms[i]);
  for (std::size_t at = 0; at < AddressLoadNames.size(); at += AddressLoadTable.slotWidth) {
    const std::string_view name = slotMnemonic(AddressLoadNames, at, AddressLoadTable.slotWidth);
    addNamed(out, name, AddressLoadForms.groups[at / AddressLoadTable.slotWidth]);
  }
  for (const LoadedConstantForm& load : LoadedConstantForms) {
    addNamed(out, std::string(load.head) + "n)", load.group);
  }
  for (const NamedForm& named : TestReturnForms) addNamed(out, named.mnemonic, named.group);
  for (const NamedForm& named : DirectiveForms)
    addNamed(out, std::string(named.mnemonic) + "NAME", named.group);
  return out;
}

}  // namespace quarnel
