/*
 * Encodes the six-letter mnemonics by their index in SixLetterTable. The index picks a group, and
 * the distance from the group's start gives the register digit or the place in SixLetterDigits.
 * Fields, nibbles and pointer values are then added by encodeField, parseNibbleOperand and
 * encodePointerLoad. A row moved in the table therefore shifts the bounds and the digit string
 * too.
 */
#include "asm/six_letter_mnemonics.h"

#include <string>

#include "asm/assembly_run.h"
#include "asm/digit_form.h"
#include "asm/encoders.h"
#include "asm/mnemonic_lookup.h"
#include "asm/nibble_image.h"
#include "asm/operand_conversions.h"
#include "asm/symbols.h"

namespace quarnel {
namespace {

// Must stay equal to what fieldSelectorIndex answers for a text that is no field name.
constexpr int noField = 9;

char digitOf(int value) { return hexDigit(static_cast<unsigned>(value)); }

DigitForm form(std::string_view head, char digit, std::string_view tail = {}) {
  return DigitForm(head, digit, tail);
}

/// A memory transfer (DAT0=A ... C=DAT1, j = 0 to 7): a field name selects
/// the field forms, anything else is read as a nibble count 1 to 16.
void encodeMemoryTransfer(AssemblyRun& run, int j) {
  // Tested first because encodeField would report BadField for a count.
  if (fieldSelectorIndex(run.operand) != noField) {
    encodeField(run, form("14", digitOf(j)), form("14", digitOf(j + 8)),
                form("15", digitOf(j), "a"));
    return;
  }
  // DAT1=C is j = 5: with the count 16 it becomes 15D and then F, the count less one.
  run.statementDigits = form("15", digitOf(j + 8));
  run.statementDigits += parseNibbleOperand(run, run.operand, true);
}

}  // namespace

// For j = 7, R2 of register C, this is 7 % 5 + 8 = 10, digit A.
char scratchRegisterDigit(int j) { return digitOf(j % 5 + 8 * (j / 5)); }

void encodeSixLetterMnemonic(AssemblyRun& run) {
  const int i = mnemonicLookup<SixLetterTable>.indexOf(run.mnemonic);
  if (i < 0) {
    // A name outside the table is not yet an error: the constant arithmetic gets it next.
    encodeConstantArithmetic(run);
    return;
  }
  // The range test keeps i - 36 inside SixLetterDigits. CONFIG (57) reads character 21, a 5, and
  // becomes 805.
  const char d = i >= 42 && i <= 61 ? SixLetterDigits[static_cast<std::size_t>(i - 36)] : '0';
  DigitBuffer& digits = run.statementDigits;
  // Each branch relies on those before it having taken the lower indices.
  if (i <= 5) {
    encodePointerLoad(run, i);
  } else if (i <= 9) {
    encodeField(run, form("F", digitOf(i + 6)), "", form("Bb", digitOf(i + 6)));
  } else if (i <= 13) {
    encodeField(run, form("819F", digitOf(i - 10)), "", form("819a", digitOf(i - 10)));
  } else if (i <= 23) {
    const char y = scratchRegisterDigit(i - 14);
    encodeField(run, form("81AF1", y), "", form("81Aa1", y));
  } else if (i <= 33) {
    const char y = scratchRegisterDigit(i - 24);
    encodeField(run, form("81AF0", y), "", form("81Aa0", y));
  } else if (i <= 41) {
    encodeMemoryTransfer(run, i - 34);
  } else if (i <= 45) {
    digits = form("1", d);
    digits += parseNibbleOperand(run, run.operand, true);
  } else if (i <= 49) {
    digits = form("808", d);
    digits += parseNibbleOperand(run, run.operand, false);
  } else if (i <= 54) {
    digits = form("0", d);
  } else if (i <= 58) {
    digits = form("80", d);
  } else if (i <= 61) {
    digits = form("808", d);
  } else {
    digits = "82F";
  }
}

void encodePointerLoad(AssemblyRun& run, int index) {
  // D0=(2), D0=(4), D0=(5), then the same three for D1.
  static constexpr std::size_t widths[] = {2, 4, 5};
  // D1=(4) has index 4: 4 % 3 = 1 selects four digits, and the full index selects the E of "1E".
  const std::size_t width = widths[index % 3];
  const std::int32_t value = parseValue(run);
  // Digits above the field's width are dropped without a message.
  run.statementDigits = form("1", SixLetterDigits[static_cast<std::size_t>(index)]);
  run.statementDigits.appendLowDigitsFirst(static_cast<std::uint32_t>(value), width);
}

}  // namespace quarnel
