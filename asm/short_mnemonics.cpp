/*
 * Encodes the two- and three-letter mnemonics and the data directives HEX, ASC and NUL. The index
 * in ShortMnemonicTable alone decides the kind of statement, by the ranges of short_index, so the
 * table's order and those ranges must change together. The result goes to the run's
 * statementDigits, and errors go to its reportError.
 */
#include <cstdint>
#include <string>

#include "asm/assembly_run.h"
#include "asm/digit_form.h"
#include "asm/encoders.h"
#include "asm/mnemonic_lookup.h"
#include "asm/operand_conversions.h"
#include "asm/short_mnemonic_table.h"
#include "asm/symbols.h"

namespace quarnel {
namespace {

/// NUL writes at most this many zeros: a statement holds at most 255 digits.
constexpr std::int32_t maxNulCount = 255;

DigitForm form(char first, char second, char last) {
  const char head[] = {first, second};
  return DigitForm(std::string_view(head, 2), last);
}

}  // namespace

void encodeShortMnemonic(AssemblyRun& run) {
  using namespace short_index;
  const int index = mnemonicLookup<ShortMnemonicTable>.indexOf(run.mnemonic);
  if (index < 0) {
    run.reportError(ErrorCode::UnknownInstruction);
    return;
  }
  if (index <= lastWithoutOperand) {
    run.statementDigits = ShortOpcodes[index];
  } else if (index <= lastWithNibble) {
    run.statementDigits = ShortOpcodes[index];
    run.statementDigits += parseNibbleOperand(run, run.operand, false);
  } else if (index <= nul) {
    encodeDataDirective(run, index);
  } else if (index < firstShift) {
    // C=D has index 22, so its digit is 22 - 11 = B: DB for field A.
    const char d = hexDigit(static_cast<unsigned>(index - firstRegister));
    encodeField(run, DigitForm("D", d), "", form('A', 'b', d));
  } else {
    // ASR has index 27, so its digit is 4: F4 for field A, BF4 for W.
    const char d = hexDigit(static_cast<unsigned>(index - firstShift));
    encodeField(run, DigitForm("F", d), "", form('B', 'b', d));
  }
}

void encodeDataDirective(AssemblyRun& run, int kind) {
  // A separate view, so that dropping a prefix or the quotes leaves run.operand as it was.
  std::string_view operand = run.operand;
  switch (kind) {
    case short_index::hex:
      // The digits stand in the image in the order written.
      if (!isHexString(operand)) {
        run.reportError(ErrorCode::SyntaxError);
        return;
      }
      run.statementDigits = operand;
      return;
    case short_index::asc:
      if (!operand.empty() && operand[0] == '"') operand = quotedText(operand);
      run.statementDigits.clear();
      appendAsciiNibbles(run, operand);
      return;
    case short_index::nul: {
      // Emptied before the count is checked, so that a count above the limit adds no zeros to
      // earlier digits.
      run.statementDigits.clear();
      const std::int32_t count = parseValue(run);
      if (count > maxNulCount) {
        run.reportError(ErrorCode::SyntaxError);
        return;
      }
      // A count of zero or less writes no digits and reports nothing here; the test also keeps a
      // negative number from becoming a huge size.
      if (count > 0) run.statementDigits.append(static_cast<std::size_t>(count), '0');
      return;
    }
    default:
      return;
  }
}

}  // namespace quarnel
