#include <cstdint>

#include "asm/encoders.h"
#include "asm/operand_conversions.h"
#include "asm/symbols.h"

namespace quarnel {
namespace {

/// ASC and the object's signature take at most this many characters.
constexpr std::size_t maxAsciiLength = 127;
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
void appendLoadedTextDigits(std::string_view operand, std::size_t n, StatementResult& result) {
  const std::string_view text = quotedText(operand).substr(0, maxLoadedCharacters);
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t place = k / 2;
    const auto code = static_cast<unsigned char>(place < text.size() ? text[place] : ' ');
    result.digits += hexDigit(k % 2 == 0 ? code % 16u : code / 16u);
  }
}

void encodeLoadedDigits(std::string_view operand, std::string_view head, char countDigit,
                        StatementResult& result) {
  result.digits = head;
  // After a bad count the digit is meaningless; the operand is still checked.
  const std::size_t n = hexValue(countDigit) + 1;
  if (!operand.empty() && operand[0] == '"') {
    appendLoadedTextDigits(operand, n, result);
    return;
  }
  std::string_view digits = operand;
  if (!isHexString(digits)) {
    result.fail(ErrorCode::SyntaxError);
    return;
  }
  appendLoadedHexDigits(result.digits, digits, n);
}

void encodeData(std::string_view operand, OperandKind kind, const SymbolTable& symbols,
                StatementResult& result) {
  switch (kind) {
    case OperandKind::HexDigits:
      // The digits stand in the image in the order written.
      if (!isHexString(operand)) {
        result.fail(ErrorCode::SyntaxError);
        return;
      }
      result.digits = operand;
      return;
    case OperandKind::Text:
      if (!operand.empty() && operand[0] == '"') operand = quotedText(operand);
      result.digits.clear();
      appendAsciiNibbles(operand, result);
      return;
    default: {  // ZeroCount
      result.digits.clear();
      const std::int32_t count = parseValue(operand, symbols, result);
      if (count > maxNulCount) {
        result.fail(ErrorCode::SyntaxError);
        return;
      }
      if (count > 0) result.digits.append(static_cast<std::size_t>(count), '0');
      return;
    }
  }
}

}  // namespace

void appendAsciiNibbles(std::string_view text, StatementResult& result) {
  if (text.size() > maxAsciiLength) {
    result.fail(ErrorCode::ArgumentTooLong);
    return;
  }
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    result.digits += hexDigit(code % 16u);
    result.digits += hexDigit(code / 16u);
  }
}

void encodeStatement(const StatementForm& form, std::string_view operand,
                     const StatementContext& context, StatementResult& result) {
  const FormGroup& group = *form.group;
  switch (group.operand) {
    case OperandKind::HexDigits:
    case OperandKind::Text:
    case OperandKind::ZeroCount:
      encodeData(operand, group.operand, context.symbols, result);
      return;
    case OperandKind::Address: {
      // Fixed digits (checked where the forms are declared), then the value's.
      const std::int32_t value = parseValue(operand, context.symbols, result);
      // Digits above the field's width are dropped without a message.
      result.digits = group.digits;
      result.digits.appendLowDigitsFirst(static_cast<std::uint32_t>(value), group.width);
      return;
    }
    case OperandKind::Label: {
      // Fixed digits around the offset (checked where the forms are declared).
      const std::uint32_t here = context.address;
      result.digits = group.digits;
      resolveReference(operand, group.width, here + static_cast<std::uint32_t>(group.digits.size()),
                       static_cast<std::int32_t>(here + group.base), context, result);
      if (!group.tail.empty()) result.digits += group.tail;
      return;
    }
    default:
      break;
  }
  // A count written in the mnemonic is read first: a bad one does not stop
  // the statement, whose operand is checked as well.
  const char count =
      form.countText.empty() ? '0' : parseNibbleOperand(form.countText, true, result);
  const FormDigits digits(group.digits, form.member, count);
  switch (group.operand) {
    case OperandKind::None:
      result.digits = digits;
      return;
    case OperandKind::FieldOrCount:
      if (fieldSelectorIndex(operand) == noFieldSelector) {
        result.digits = FormDigits(group.count, form.member, count);
        result.digits += parseNibbleOperand(operand, true, result);
        return;
      }
      [[fallthrough]];
    case OperandKind::Field:
      encodeField(operand, FormDigits(group.aField, form.member, count),
                  FormDigits(group.bField, form.member, count), digits, result);
      return;
    case OperandKind::Nibble:
    case OperandKind::Count:
      result.digits = digits;
      result.digits += parseNibbleOperand(operand, group.operand == OperandKind::Count, result);
      return;
    case OperandKind::LoadedDigits:
      encodeLoadedDigits(operand, digits, count, result);
      return;
    default:  // handled above
      return;
  }
}

}  // namespace quarnel
