#include "asm/syntax_classes.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "asm/mnemonic_checker.h"
#include "asm/number_syntax.h"
#include "asm/operand_conversions.h"
#include "asm/text_helpers.h"
#include "asm/token_span.h"

namespace quarnel {
namespace {

constexpr char endOfTextCharacter = 26;
constexpr char includeMark = '[';
constexpr char constantMark = '=';

/// How a statement reads its operand, as far as colouring is concerned.
enum class OperandReading : std::uint8_t {
  Value,         ///< the number syntax, "#" read as "$"
  HexDigits,     ///< a digit string (HEX, LA(n), LC(n))
  ObjectOffset,  ///< the number syntax without the "#" rule ("[[")
  None,          ///< not read at all (a source include)
};

void paint(std::vector<SyntaxClass>& classes, std::size_t from, std::size_t to, SyntaxClass c) {
  std::fill(classes.begin() + static_cast<std::ptrdiff_t>(from),
            classes.begin() + static_cast<std::ptrdiff_t>(to), c);
}

/// Whether a form's operand is a digit string (HEX, LA(n), LC(n)).
bool takesHexDigits(const StatementForm& form) {
  return form.group->operand == OperandKind::HexDigits ||
         form.group->operand == OperandKind::LoadedDigits;
}

SyntaxClass operandClass(std::string_view operand, OperandReading reading) {
  if (operand[0] == '"') return SyntaxClass::Quoted;
  std::string_view text = operand;
  std::int32_t value = 0;
  switch (reading) {
    case OperandReading::HexDigits:
      return isHexString(text) ? SyntaxClass::HexDigits : SyntaxClass::Plain;
    case OperandReading::Value:
      return parseOperandNumber(text, value) ? SyntaxClass::Number : SyntaxClass::Plain;
    case OperandReading::ObjectOffset:
      return parseNumber(text, value) ? SyntaxClass::Number : SyntaxClass::Plain;
    case OperandReading::None:
      break;
  }
  return SyntaxClass::Remark;
}

/// Classifies one line as the line loop reads it (no carriage return or
/// character 26 inside); `classes` holds Plain for it on entry.
void classifyStatement(std::string_view line, SyntaxClass* classes) {
  auto paintSpan = [classes](const TokenSpan& span, SyntaxClass c) {
    std::fill(classes + span.start, classes + span.end, c);
  };

  TokenSpan token = findToken(line);
  if (!token.empty() && isLabelField(line.substr(token.start, token.end - token.start))) {
    paintSpan(token, SyntaxClass::Label);
    token = findToken(line, token.end);
  }
  if (token.empty()) return;
  const std::string mnemonic = tokenText(line, token);
  if (isCommentMnemonic(mnemonic)) {
    std::fill(classes + token.start, classes + line.size(), SyntaxClass::Comment);
    return;
  }

  OperandReading reading = OperandReading::Value;
  if (mnemonic[0] == includeMark) {
    paintSpan(token, SyntaxClass::Include);
    const bool object = mnemonic.size() > 1 && mnemonic[1] == includeMark;
    reading = object ? OperandReading::ObjectOffset : OperandReading::None;
  } else if (mnemonic[0] == constantMark) {
    paintSpan(token, SyntaxClass::Constant);
  } else if (const StatementForm form = mnemonicForm(mnemonic)) {
    paintSpan(token, SyntaxClass::Mnemonic);
    if (takesHexDigits(form)) reading = OperandReading::HexDigits;
  } else {
    paintSpan(token, SyntaxClass::UnknownMnemonic);
  }

  const TokenSpan operand = findToken(line, token.end);
  if (!operand.empty()) {
    paintSpan(operand,
              operandClass(line.substr(operand.start, operand.end - operand.start), reading));
  }
  std::fill(classes + operand.end, classes + line.size(), SyntaxClass::Remark);
}

}  // namespace

void classifyLine(std::string_view line, std::vector<SyntaxClass>& classes) {
  classes.assign(line.size(), SyntaxClass::Plain);
  const std::size_t textEnd = std::min(line.find(endOfTextCharacter), line.size());
  std::size_t start = 0;
  while (start <= textEnd) {
    std::size_t end = line.find('\r', start);
    if (end == std::string_view::npos || end > textEnd) end = textEnd;
    const std::string_view statement = line.substr(start, end - start);
    const std::size_t kept = cutLength(statement);  // the reader keeps 255 characters
    classifyStatement(statement.substr(0, kept), classes.data() + start);
    paint(classes, start + kept, end, SyntaxClass::Remark);
    if (end == textEnd) break;
    start = end + 1;  // the carriage return itself stays Plain
  }
  paint(classes, textEnd, line.size(), SyntaxClass::Remark);
}

}  // namespace quarnel
