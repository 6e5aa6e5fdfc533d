#include "asm/five_letter_mnemonics.h"

#include <string>

#include "asm/assembly_run.h"
#include "asm/digit_form.h"
#include "asm/encoders.h"
#include "asm/mnemonic_lookup.h"
#include "asm/nibble_image.h"
#include "asm/operand_conversions.h"

namespace quarnel {
namespace {

char digitOf(int value) { return hexDigit(static_cast<unsigned>(value)); }

DigitForm form(std::string_view head, char last) { return DigitForm(head, last); }

}  // namespace

void encodeFiveLetterMnemonic(AssemblyRun& run) {
  const int i = mnemonicLookup<FiveLetterTable>.indexOf(run.mnemonic);
  if (i < 0) {
    encodeConstantArithmetic(run);
    return;
  }
  const char d = i >= 56 && i <= 100 ? FiveLetterDigits[static_cast<std::size_t>(i - 56)] : '0';
  DigitBuffer& digits = run.statementDigits;
  if (i <= 15) {
    encodeField(run, form("C", digitOf(i)), "", form("Aa", digitOf(i)));
  } else if (i <= 31) {
    encodeField(run, form("E", digitOf(i - 16)), "", form("Ba", digitOf(i - 16)));
  } else if (i <= 47) {
    encodeField(run, form("0EF", digitOf(i - 32)), "", form("0Ea", digitOf(i - 32)));
  } else if (i <= 55) {
    encodeField(run, form("8B", digitOf(i - 40)), "", form("9b", digitOf(i - 40)));
  } else if (i <= 58) {
    digits = form("8", d);
    digits += parseNibbleOperand(run, run.operand, false);
  } else if (i <= 64) {
    digits = form("0", d);
  } else if (i <= 74) {
    digits = form("12", d);
  } else if (i <= 86) {
    digits = form("13", d);
  } else if (i <= 91) {
    digits = form("80", d);
  } else if (i <= 95) {
    digits = form("83", d);
  } else if (i <= 98) {
    digits = form("808", d);
  } else if (i <= 100) {
    digits = form("81B", d);
  } else {
    digits = "500";
  }
}

void encodeConstantArithmetic(AssemblyRun& run) {
  const int q = mnemonicLookup<ConstantArithmeticTable>.indexOf(run.mnemonic.substr(0, 4));
  if (q < 0) {
    run.reportError(ErrorCode::UnknownInstruction);
    return;
  }
  const char r = digitOf(8 * (q / 4) + q % 4);
  // The constant 1 to 16 follows the register beginning; it is stored minus one.
  const std::string_view constant = run.mnemonic.substr(4);
  const char k = parseNibbleOperand(run, constant, true);
  // A bad constant does not stop here: a bad field is reported as well.
  encodeField(run, form(form("818F", r), k), "", form(form("818a", r), k));
}

}  // namespace quarnel
