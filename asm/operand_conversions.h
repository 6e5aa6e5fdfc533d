#pragma once

#include <array>
#include <string>
#include <string_view>

#include "asm/error_code.h"

namespace quarnel {

class StatementResult;

/// The nine field operands, searched in this order.
constexpr std::array<std::string_view, 9> FieldSelector = {"A", "P", "WP", "XS", "X",
                                                           "S", "M", "B",  "W"};

/// What fieldSelectorIndex answers for an operand that is no field name.
constexpr int noFieldSelector = 9;

/// Index of the operand in FieldSelector (exact, case distinguished), or
/// noFieldSelector.
int fieldSelectorIndex(std::string_view operand);

/// The digit of an operand that stands for a single nibble, as
/// parseNibbleOperand reads it ("0" when it is refused); false with the
/// error parseNibbleOperand reports.
bool nibbleDigit(std::string_view text, bool oneBased, char& digit, ErrorCode& error);

/// One hexadecimal digit for an operand that stands for a single nibble: a
/// value 0 to 15, or with `oneBased` a count 1 to 16 stored minus one; a
/// leading "#" reads as "$". Reports SyntaxError for a text that is not a
/// number and BadArgument for one out of range.
char parseNibbleOperand(std::string_view text, bool oneBased, StatementResult& result);

/// Drops one leading "#" or "$" from the view (whatever the result) and
/// answers whether the rest is a non-empty string of "0"-"9", "A"-"F".
bool isHexString(std::string_view& text);

/// The text between the quotes of a token that starts with a double quote:
/// the closing quote is the token's last character, or missing when the
/// token met the end of the line first.
constexpr std::string_view quotedText(std::string_view token) {
  const bool closed = token.size() >= 2 && token.back() == '"';
  return token.substr(1, token.size() - (closed ? 2 : 1));
}

/// Sets the result's digits to the form the field operand selects: the A-field
/// form for A, the B-field form for B when one is given, else the general
/// form with its placeholder "a" (field code) or "b" (field code + 8)
/// replaced. Reports BadField when the operand is no field name.
void encodeField(std::string_view operand, std::string_view aFieldForm, std::string_view bFieldForm,
                 std::string_view generalForm, StatementResult& result);

/// The digits encodeField gives for the field of index `field` (not
/// noFieldSelector), written to `out` (room for six); their length.
std::size_t fieldDigits(std::string_view aFieldForm, std::string_view bFieldForm,
                        std::string_view generalForm, int field, char* out);

}  // namespace quarnel
