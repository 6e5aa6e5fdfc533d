#include "asm/operand_conversions.h"

#include "asm/number_syntax.h"
#include "asm/statement_result.h"

namespace quarnel {
namespace {

constexpr int noField = noFieldSelector;
constexpr int fieldA = 0;
constexpr int fieldB = 7;
constexpr std::size_t maxFormLength = 6;

bool isUpperHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

}  // namespace

int fieldSelectorIndex(std::string_view operand) {
  // The answers of a search of FieldSelector in order, without the search.
  if (operand.size() == 1) {
    // The answers must agree with the order of FieldSelector: X is 4 because WP and XS stand
    // before it at 2 and 3.
    switch (operand[0]) {
      case 'A':
        return 0;
      case 'P':
        return 1;
      case 'X':
        return 4;
      case 'S':
        return 5;
      case 'M':
        return 6;
      case 'B':
        return 7;
      case 'W':
        return 8;
      default:
        return noField;
    }
  }
  if (operand == FieldSelector[2]) return 2;
  if (operand == FieldSelector[3]) return 3;
  return noField;
}

bool nibbleDigit(std::string_view text, bool oneBased, char& digit, ErrorCode& error) {
  digit = '0';
  std::int32_t number = 0;
  if (!parseOperandNumber(text, number)) {
    error = ErrorCode::SyntaxError;
    return false;
  }
  const std::int32_t low = oneBased ? 1 : 0;
  if (number < low || number > low + 15) {
    error = ErrorCode::BadArgument;
    return false;
  }
  digit = hexDigit(static_cast<unsigned>(number - low));
  return true;
}

char parseNibbleOperand(std::string_view text, bool oneBased, StatementResult& result) {
  char digit = '0';
  ErrorCode error = ErrorCode::SyntaxError;
  if (!nibbleDigit(text, oneBased, digit, error)) result.fail(error);
  return digit;
}

bool isHexString(std::string_view& text) {
  if (!text.empty() && (text[0] == '#' || text[0] == '$')) text.remove_prefix(1);
  if (text.empty()) return false;
  for (char c : text) {
    if (!isUpperHexDigit(c)) return false;
  }
  return true;
}

std::size_t fieldDigits(std::string_view aFieldForm, std::string_view bFieldForm,
                        std::string_view generalForm, int field, char* out) {
  std::string_view form = generalForm.substr(0, maxFormLength);
  if (field == fieldB && !bFieldForm.empty()) {
    form = bFieldForm.substr(0, maxFormLength);
  } else if (field == fieldA) {
    form = aFieldForm.substr(0, maxFormLength);
  }
  form.copy(out, form.size());
  if (form.data() != generalForm.data()) return form.size();
  std::size_t place = form.find('b');
  int fieldCode = field - 1 + 8;
  if (place == std::string_view::npos) {
    place = form.find('a');
    fieldCode = field - 1;
  }
  if (place != std::string_view::npos) out[place] = hexDigit(static_cast<unsigned>(fieldCode));
  return form.size();
}

void encodeField(std::string_view operand, std::string_view aFieldForm, std::string_view bFieldForm,
                 std::string_view generalForm, StatementResult& result) {
  const int index = fieldSelectorIndex(operand);
  if (index == noField) {
    result.fail(ErrorCode::BadField);
    return;
  }
  // The form is filled in a buffer of its longest length, then copied once.
  char form[maxFormLength];
  const std::size_t length = fieldDigits(aFieldForm, bFieldForm, generalForm, index, form);
  result.digits = std::string_view(form, length);
}

}  // namespace quarnel
