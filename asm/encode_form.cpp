#include <cstdint>

#include "asm/assembly_run.h"
#include "asm/encoders.h"
#include "asm/operand_conversions.h"
#include "asm/symbols.h"

namespace quarnel {
namespace {

/// NUL writes at most this many zeros: a statement holds at most 255 digits.
constexpr std::int32_t maxNulCount = 255;
/// LA(n) and LC(n) take at most 16 digits of a number, 8 characters of a text.
constexpr std::size_t maxLoadedDigits = 16;
constexpr std::size_t maxLoadedCharacters = 8;

/// Appends the n (at most 16) least significant digits of a hexadecimal
/// operand, least significant first, zeros above the operand's digits. Of an
/// operand of more than 16 digits only the first 16 count.
void appendLoadedHexDigits(DigitBuffer& out, std::string_view digits, std::size_t n) {
  const std::string_view counted = digits.substr(0, maxLoadedDigits);
  for (std::size_t k = 0; k < n; ++k) {
    out += k < counted.size() ? counted[counted.size() - 1 - k] : '0';
  }
}

/// Appends the first n (at most 16) digits of the text between the quotes
/// of the operand, taken as 8 characters (cut or padded with blanks), two
/// digits per character, low nibble first.
void appendLoadedTextDigits(AssemblyRun& run, std::size_t n) {
  const std::string_view text = quotedText(run.operand).substr(0, maxLoadedCharacters);
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t place = k / 2;
    const auto code = static_cast<unsigned char>(place < text.size() ? text[place] : ' ');
    run.statementDigits += hexDigit(k % 2 == 0 ? code % 16u : code / 16u);
  }
}

void encodeLoadedDigits(AssemblyRun& run, std::string_view head, char countDigit) {
  run.statementDigits = head;
  // After a bad count the digit is meaningless; the operand is still checked.
  const std::size_t n = hexValue(countDigit) + 1;
  if (!run.operand.empty() && run.operand[0] == '"') {
    appendLoadedTextDigits(run, n);
    return;
  }
  std::string_view digits = run.operand;
  if (!isHexString(digits)) {
    run.reportError(ErrorCode::SyntaxError);
    return;
  }
  appendLoadedHexDigits(run.statementDigits, digits, n);
}

void encodeData(AssemblyRun& run, OperandKind kind) {
  std::string_view operand = run.operand;
  switch (kind) {
    case OperandKind::HexDigits:
      // The digits stand in the image in the order written.
      if (!isHexString(operand)) {
        run.reportError(ErrorCode::SyntaxError);
        return;
      }
      run.statementDigits = operand;
      return;
    case OperandKind::Text:
      if (!operand.empty() && operand[0] == '"') operand = quotedText(operand);
      run.statementDigits.clear();
      appendAsciiNibbles(run, operand);
      return;
    default: {  // ZeroCount
      run.statementDigits.clear();
      const std::int32_t count = parseValue(run);
      if (count > maxNulCount) {
        run.reportError(ErrorCode::SyntaxError);
        return;
      }
      if (count > 0) run.statementDigits.append(static_cast<std::size_t>(count), '0');
      return;
    }
  }
}

}  // namespace

void encodeInstruction(AssemblyRun& run, const StatementForm& form) {
  const FormGroup& group = *form.group;
  switch (group.operand) {
    case OperandKind::HexDigits:
    case OperandKind::Text:
    case OperandKind::ZeroCount:
      encodeData(run, group.operand);
      return;
    case OperandKind::Address: {
      // Fixed digits (checked where the forms are declared), then the value's.
      const std::int32_t value = parseValue(run);
      // Digits above the field's width are dropped without a message.
      run.statementDigits = group.digits;
      run.statementDigits.appendLowDigitsFirst(static_cast<std::uint32_t>(value), group.width);
      return;
    }
    case OperandKind::Label: {
      // Fixed digits around the offset (checked where the forms are declared).
      const std::uint32_t here = run.locationCounter();
      run.statementDigits = group.digits;
      resolveReference(run, group.width, here + static_cast<std::uint32_t>(group.digits.size()),
                       static_cast<std::int32_t>(here + group.base));
      if (!group.tail.empty()) run.statementDigits += group.tail;
      return;
    }
    default:
      break;
  }
  // A count written in the mnemonic is read first: a bad one does not stop
  // the statement, whose operand is checked as well.
  const char count = form.countText.empty() ? '0' : parseNibbleOperand(run, form.countText, true);
  const FormDigits digits(group.digits, form.member, count);
  switch (group.operand) {
    case OperandKind::None:
      run.statementDigits = digits;
      return;
    case OperandKind::FieldOrCount:
      if (fieldSelectorIndex(run.operand) == noFieldSelector) {
        run.statementDigits = FormDigits(group.count, form.member, count);
        run.statementDigits += parseNibbleOperand(run, run.operand, true);
        return;
      }
      [[fallthrough]];
    case OperandKind::Field:
      encodeField(run, FormDigits(group.aField, form.member, count),
                  FormDigits(group.bField, form.member, count), digits);
      return;
    case OperandKind::Nibble:
    case OperandKind::Count:
      run.statementDigits = digits;
      run.statementDigits +=
          parseNibbleOperand(run, run.operand, group.operand == OperandKind::Count);
      return;
    case OperandKind::LoadedDigits:
      encodeLoadedDigits(run, digits, count);
      return;
    default:  // handled above
      return;
  }
}

}  // namespace quarnel
