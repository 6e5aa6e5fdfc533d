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
  for (std::size_t i = 0; i < FieldSelector.size(); ++i) {
    if (FieldSelector[i] == operand) return static_cast<int>(i);
  }
  return noField;
}

char parseNibbleOperand(AssemblyRun& run, std::string& text, bool oneBased) {
  replaceLeadingHash(text);
  std::int32_t number = 0;
  if (!parseNumber(text, number)) {
    run.reportError(ErrorCode::SyntaxError);
    return '0';
  }
  const std::int32_t low = oneBased ? 1 : 0;
  if (number < low || number > low + 15) {
    run.reportError(ErrorCode::BadArgument);
    return '0';
  }
  return hexDigit(static_cast<unsigned>(number - low));
}

bool isHexString(std::string& text) {
  if (!text.empty() && (text[0] == '#' || text[0] == '$')) text.erase(0, 1);
  if (text.empty()) return false;
  for (char c : text) {
    if (!isUpperHexDigit(c)) return false;
  }
  return true;
}

void encodeField(AssemblyRun& run, std::string_view aFieldForm, std::string_view bFieldForm,
                 std::string_view generalForm) {
  const int index = fieldSelectorIndex(run.operand);
  if (index == fieldB && !bFieldForm.empty()) {
    run.statementDigits = std::string(bFieldForm.substr(0, maxFormLength));
    return;
  }
  if (index == fieldA) {
    run.statementDigits = std::string(aFieldForm.substr(0, maxFormLength));
    return;
  }
  if (index == noField) {
    run.reportError(ErrorCode::BadField);
    return;
  }
  std::string form(generalForm.substr(0, maxFormLength));
  std::size_t place = form.find('b');
  int fieldCode = index - 1 + 8;
  if (place == std::string::npos) {
    place = form.find('a');
    fieldCode = index - 1;
  }
  if (place != std::string::npos) form[place] = hexDigit(static_cast<unsigned>(fieldCode));
  run.statementDigits = form;
}

}  // namespace quarnel
