#include <string>

#include "asm/assembly_run.h"
#include "asm/digit_form.h"
#include "asm/encoders.h"
#include "asm/four_letter_table.h"
#include "asm/mnemonic_lookup.h"
#include "asm/operand_conversions.h"
#include "asm/symbols.h"

namespace quarnel {
namespace {

DigitForm form(char first, char second, char last) {
  const char head[] = {first, second};
  return DigitForm(std::string_view(head, 2), last);
}

char digitOf(int value) { return hexDigit(static_cast<unsigned>(value)); }

/// The two digits of `pairs` that belong to the `place`-th mnemonic of its group.
std::string_view pairAt(std::string_view pairs, int place) {
  return pairs.substr(2 * static_cast<std::size_t>(place), 2);
}

}  // namespace

void encodeFourLetterMnemonic(AssemblyRun& run) {
  using namespace four_index;
  const int index = mnemonicLookup<FourLetterTable>.indexOf(run.mnemonic);
  if (index < 0) {
    run.reportError(ErrorCode::UnknownInstruction);
    return;
  }
  DigitBuffer& digits = run.statementDigits;
  if (index <= lastRelative) {
    // The distance counts from the address of the statement's own digits.
    const std::uint16_t here = run.locationCounter();
    resolveReference(run, index + 2, here, here);
  } else if (index < firstOrderTest) {
    const char d = digitOf(index - firstEqualityTest);
    encodeField(run, form('8', 'A', d), "", form('9', 'a', d));
  } else if (index < firstExchange) {
    const char d = digitOf(index - firstOrderTest);
    encodeField(run, form('8', 'B', d), "", form('9', 'b', d));
  } else if (index < firstNegation) {
    const char d = digitOf(index - 16);  // C to F
    encodeField(run, DigitForm("D", d), "", form('A', 'b', d));
  } else if (index < firstWithNibble) {
    const char d = digitOf(index - 24);  // 8 to B
    encodeField(run, DigitForm("F", d), "", form('B', 'b', d));
  } else if (index < firstRegisterMove) {
    digits = FourLetterOpcodes[index - firstWithNibble];
    digits += parseNibbleOperand(run, run.operand, false);
  } else if (index < firstInputShift) {
    digits = "1";
    digits += pairAt(RegisterMovePairs, index - firstRegisterMove);
  } else if (index < firstPcMove) {
    digits = "8";
    digits += pairAt(InputShiftPairs, index - firstInputShift);
  } else if (index < firstFixed) {
    digits = "81B";
    digits += digitOf(index - 81);  // 2 to 5
  } else {
    // Their opcodes follow the four of CPEX ... ST=1.
    digits = FourLetterOpcodes[4 + (index - firstFixed)];
  }
}

}  // namespace quarnel
