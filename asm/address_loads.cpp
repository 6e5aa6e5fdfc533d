#include "asm/address_loads.h"

#include <array>
#include <cstdint>
#include <string>

#include "asm/assembly_run.h"
#include "asm/encoders.h"
#include "asm/mnemonic_lookup.h"
#include "asm/operand_conversions.h"
#include "asm/symbols.h"

namespace quarnel {
namespace {

/// What an address load puts around the five digits of its label's offset.
/// The reference stands right behind the digits before it; `baseOffset` is
/// where the offset counts from, relative to the statement's first digit.
struct AddressLoadForm {
  std::string_view before;
  std::uint32_t baseOffset;
  std::string_view after;
};

// LAREL is LA(5) and LCREL LC(5) with the offset from the statement itself.
// LAABS is P= 0, RSTK=C, C=PC, LA(5) offset, A=C+A A, C=RSTK: C=PC gives the
// address behind itself (8 nibbles on), to which the offset is added. LCABS
// wraps the same in CAEX, so its C=PC ends 10 nibbles on.
constexpr std::array<AddressLoadForm, 4> addressLoadForms = {{
    {"80824", 0, ""},
    {"34", 0, ""},
    {"200681B580824", 8, "CA07"},
    {"20DE0681B580824", 10, "CA07DE"},
}};

constexpr int referenceWidth = 5;
constexpr std::size_t slotWidth = 6;

constexpr std::size_t maxLoadedDigits = 16;
constexpr std::size_t maxLoadedCharacters = 8;
constexpr std::string_view loadA = "LA(";
constexpr std::string_view loadC = "LC(";
constexpr std::string_view loadADigits = "8082";
constexpr std::string_view loadCDigits = "3";
constexpr std::size_t shortestLoad = 5;  // "LA(n)"

/// The slot of AddressLoadNames the mnemonic stands for, or -1. The search
/// finds the mnemonic anywhere in the text; it names a load only when it
/// stands at the start of a slot (positions 1, 7, 13, 19).
int addressLoadSlot(std::string_view mnemonic) {
  const int index = mnemonicLookup<AddressLoadTable>.indexOf(mnemonic);
  if (index < 0) return -1;
  const std::string_view slot =
      AddressLoadNames.substr(static_cast<std::size_t>(index) * slotWidth);
  return slot.substr(0, mnemonic.size()) == mnemonic ? index : -1;
}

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
void appendLoadedTextDigits(AssemblyRun& run, std::size_t n) {
  const std::string_view text = quotedText(run.operand).substr(0, maxLoadedCharacters);
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t place = k / 2;
    const auto code = static_cast<unsigned char>(place < text.size() ? text[place] : ' ');
    run.statementDigits += hexDigit(k % 2 == 0 ? code % 16u : code / 16u);
  }
}

}  // namespace

void encodeAddressLoad(AssemblyRun& run) {
  const int slot = addressLoadSlot(run.mnemonic);
  if (slot < 0) {
    encodeLoadConstant(run);
    return;
  }
  const AddressLoadForm& form = addressLoadForms[static_cast<std::size_t>(slot)];
  const std::uint32_t here = run.locationCounter();
  const std::uint32_t position = here + static_cast<std::uint32_t>(form.before.size());
  const auto base = static_cast<std::int32_t>(here + form.baseOffset);
  run.statementDigits = form.before;
  resolveReference(run, referenceWidth, position, base);
  run.statementDigits += form.after;
}

void encodeLoadConstant(AssemblyRun& run) {
  const std::string_view mnemonic = run.mnemonic;
  const std::string_view head = mnemonic.substr(0, loadA.size());
  if (head == loadA) {
    run.statementDigits = loadADigits;
  } else if (head == loadC) {
    run.statementDigits = loadCDigits;
  } else {
    run.reportError(ErrorCode::UnknownInstruction);
    return;
  }
  if (mnemonic.size() < shortestLoad || mnemonic.back() != ')') {
    run.reportError(ErrorCode::UnknownInstruction);
    return;
  }
  const std::string_view count = mnemonic.substr(loadA.size(), mnemonic.size() - loadA.size() - 1);
  const char countDigit = parseNibbleOperand(run, count, true);
  run.statementDigits += countDigit;
  // After a bad count the digit is meaningless; the operand is still checked.
  const std::size_t n = hexValue(countDigit) + 1;

  if (!run.operand.empty() && run.operand[0] == '"') {
    appendLoadedTextDigits(run, n);
    return;
  }
  std::string_view digits = run.operand;
  if (!isHexString(digits)) {
    run.reportError(ErrorCode::SyntaxError);
    return;
  }
  appendLoadedHexDigits(run.statementDigits, digits, n);
}

}  // namespace quarnel
