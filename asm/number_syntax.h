#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quarnel {

/// Converts a number of the source language: optional leading blanks, an
/// optional "+" or "-", then decimal digits, or "$" and hexadecimal digits of
/// either case; nothing may follow. Decimal numbers must fit a signed 32-bit
/// value; hexadecimal ones may use all 32 bits and read as a signed pattern
/// ($FFFFFFFF is -1). Returns false, leaving `value` alone, on any failure.
bool parseNumber(std::string_view text, std::int32_t& value);

/// The same where "#" is accepted for "$" as the text's first character
/// (the operands of instructions, EQU values).
bool parseOperandNumber(std::string_view text, std::int32_t& value);

}  // namespace quarnel
