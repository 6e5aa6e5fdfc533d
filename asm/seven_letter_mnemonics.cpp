/*
 * Encodes a seven-letter mnemonic by its index in SevenLetterTable: 0 to 3 are bit tests with a
 * nibble operand, 4 to 13 exchanges with a field operand.
 */
#include "asm/seven_letter_mnemonics.h"

#include <string>

#include "asm/assembly_run.h"
#include "asm/digit_form.h"
#include "asm/encoders.h"
#include "asm/mnemonic_lookup.h"
#include "asm/nibble_image.h"
#include "asm/operand_conversions.h"
#include "asm/six_letter_mnemonics.h"

namespace quarnel {

void encodeSevenLetterMnemonic(AssemblyRun& run) {
  const int i = mnemonicLookup<SevenLetterTable>.indexOf(run.mnemonic);
  if (i < 0) {
    // No constant form here: A=A+#10 and its kin are unknown.
    run.reportError(ErrorCode::UnknownInstruction);
    return;
  }
  if (i <= 3) {
    run.statementDigits = "808";
    run.statementDigits += BitTestDigits[static_cast<std::size_t>(i)];
    run.statementDigits += parseNibbleOperand(run, run.operand, false);
    return;
  }
  const char y = scratchRegisterDigit(i - 4);
  // No B form is given, so field B takes the general one: CR2EX.F (index 11, digit A) becomes
  // 81A62A.
  encodeField(run, DigitForm("81AF2", y), "", DigitForm("81Aa2", y));
}

}  // namespace quarnel
