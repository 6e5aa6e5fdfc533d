/*
 * Turns operand texts into instruction digits for the mnemonic encoders. encodeField looks the
 * operand up with fieldSelectorIndex and fills one of up to three digit forms, while
 * parseNibbleOperand and isHexString handle operands that are numbers or raw digits. The first two
 * report errors to the run and return normally; isHexString only answers false and leaves the
 * report to its caller.
 */
#include "asm/operand_conversions.h"

#include "asm/assembly_run.h"
#include "asm/number_syntax.h"

namespace quarnel {
namespace {

constexpr int noField = 9;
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

char parseNibbleOperand(AssemblyRun& run, std::string_view text, bool oneBased) {
  std::int32_t number = 0;
  if (!parseOperandNumber(text, number)) {
    run.reportError(ErrorCode::SyntaxError);
    return '0';
  }
  const std::int32_t low = oneBased ? 1 : 0;
  if (number < low || number > low + 15) {
    run.reportError(ErrorCode::BadArgument);
    // Callers append the answer without a test, so an error still yields a digit.
    return '0';
  }
  return hexDigit(static_cast<unsigned>(number - low));
}

bool isHexString(std::string_view& text) {
  if (!text.empty() && (text[0] == '#' || text[0] == '$')) text.remove_prefix(1);
  if (text.empty()) return false;
  for (char c : text) {
    if (!isUpperHexDigit(c)) return false;
  }
  return true;
}

void encodeField(AssemblyRun& run, std::string_view aFieldForm, std::string_view bFieldForm,
                 std::string_view generalForm) {
  const int index = fieldSelectorIndex(run.operand);
  // Without a B form, B goes on to the general form, as code 6 for "a" or 14 for "b".
  if (index == fieldB && !bFieldForm.empty()) {
    run.statementDigits = bFieldForm.substr(0, maxFormLength);
    return;
  }
  if (index == fieldA) {
    run.statementDigits = aFieldForm.substr(0, maxFormLength);
    return;
  }
  if (index == noField) {
    run.reportError(ErrorCode::BadField);
    return;
  }
  // The form is filled in a buffer of its longest length, then copied once.
  const std::string_view general = generalForm.substr(0, maxFormLength);
  char form[maxFormLength];
  general.copy(form, general.size());
  // Only the lower-case letter is a placeholder: in "Bb4" the digit B stays.
  std::size_t place = general.find('b');
  // A has left by now, so the codes start at P with 0. W (index 8) gives 8 - 1 + 8 = 15 here,
  // which turns "Ab0" into "AF0".
  int fieldCode = index - 1 + 8;
  if (place == std::string_view::npos) {
    place = general.find('a');
    fieldCode = index - 1;
  }
  if (place != std::string_view::npos) form[place] = hexDigit(static_cast<unsigned>(fieldCode));
  run.statementDigits = std::string_view(form, general.size());
}

}  // namespace quarnel
