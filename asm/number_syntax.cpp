#include "asm/number_syntax.h"

#include <array>
#include <cstdint>

namespace quarnel {
namespace {

// The value of every character as a digit of either case, 99 for a
// character that is none: one load per digit of a number.
constexpr std::array<std::uint8_t, 256> digitValues = [] {
  std::array<std::uint8_t, 256> table{};
  for (int c = 0; c < 256; ++c) {
    table[static_cast<std::size_t>(c)] =
        c >= '0' && c <= '9'   ? static_cast<std::uint8_t>(c - '0')
        : c >= 'A' && c <= 'F' ? static_cast<std::uint8_t>(c - 'A' + 10)
        : c >= 'a' && c <= 'f' ? static_cast<std::uint8_t>(c - 'a' + 10)
                               : std::uint8_t{99};
  }
  return table;
}();

int digitValue(char c) { return digitValues[static_cast<unsigned char>(c)]; }

// The common operand first: up to nine decimal digits, or "$" (or a first
// "#" read as "$") and up to eight hexadecimal ones, without sign or blank:
// no such number can pass the limits, so no digit needs the test. False
// for any other text, which the full reading then takes.
bool parseShortNumber(std::string_view text, bool hashAsDollar, std::int32_t& value) {
  if (text.empty() || text.size() > 9) return false;
  const bool hexadecimal = text[0] == '$' || (hashAsDollar && text[0] == '#');
  if (hexadecimal && text.size() == 1) return false;
  const unsigned base = hexadecimal ? 16 : 10;
  std::uint32_t magnitude = 0;
  for (std::size_t i = hexadecimal ? 1 : 0; i < text.size(); ++i) {
    const auto digit = static_cast<unsigned>(digitValue(text[i]));
    if (digit >= base) return false;
    magnitude = magnitude * base + digit;
  }
  value = static_cast<std::int32_t>(magnitude);
  return true;
}

// parseNumber's work; with `hashAsDollar` a first character "#" reads as "$".
bool parseNumberText(std::string_view text, bool hashAsDollar, std::int32_t& value) {
  if (parseShortNumber(text, hashAsDollar, value)) return true;
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  const bool hexadecimal =
      i < text.size() && (text[i] == '$' || (hashAsDollar && i == 0 && text[i] == '#'));
  if (hexadecimal) ++i;
  if (i == text.size()) return false;

  const int base = hexadecimal ? 16 : 10;
  // Decimal: the magnitude may reach 2^31 only when negative.
  const std::uint64_t limit =
      hexadecimal ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
  std::uint64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const int digit = digitValue(text[i]);
    if (digit >= base) return false;
    magnitude = magnitude * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
    if (magnitude > limit) return false;
  }
  std::uint32_t pattern = static_cast<std::uint32_t>(magnitude);
  if (negative) pattern = ~pattern + 1u;
  value = static_cast<std::int32_t>(pattern);
  return true;
}

}  // namespace

bool parseNumber(std::string_view text, std::int32_t& value) {
  return parseNumberText(text, false, value);
}

bool parseOperandNumber(std::string_view text, std::int32_t& value) {
  return parseNumberText(text, true, value);
}

}  // namespace quarnel
