#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "asm/ascii.h"
#include "asm/symbol_table.h"
#include "asm/token_span.h"

namespace quarnel {

/// True when the text is not empty and begins with a letter of either case.
constexpr bool startsWithLetter(std::string_view text) {
  if (text.empty()) return false;
  const char c = text[0];
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

/// Every character as a name holds it (a-z upper-cased), with 0 for the two
/// separators that end a label field: one load per character does both.
constexpr std::array<char, 256> nameCharacters = [] {
  std::array<char, 256> table{};
  for (int c = 0; c < 256; ++c) {
    const char character = static_cast<char>(c);
    table[static_cast<std::size_t>(c)] =
        isTokenSeparator(character) ? '\0' : asciiUpperCase(character);
  }
  return table;
}();

/// The name of a label or constant field (the text after its ":" or "="), or
/// of an operand that names one, upper-cased straight into the table's
/// packed form (the operand stays as written), so that the table
/// neither reads it again nor copies it before it makes its slot. A longer
/// name is refused whatever its characters.
class FieldName {
 public:
  /// The name of a field that is the whole text (a constant's mnemonic).
  explicit FieldName(std::string_view text) {
    const std::size_t length = std::min(text.size(), SymbolTable::maxNameLength);
    char* const out = name_.characters();
    for (std::size_t i = 0; i < length; ++i) out[i] = asciiUpperCase(text[i]);
    name_.setLength(length);
    fits_ = text.size() <= SymbolTable::maxNameLength;
  }
  /// The name of a field that starts the text and ends at its first blank or
  /// tab, as a token that does not begin with a double quote ends (a label
  /// field begins with ":"); `end` is set to where the field ends.
  [[gnu::always_inline]] FieldName(PaddedLine text, std::size_t& end) {
    if constexpr (token_blocks::enabled) {
      // The label field's line is followed by readable padding: a block or
      // two tell where the field ends (one for a field that ends in the
      // first, as most names do, or a text no longer than it), and a name
      // that fits is packed from three words.
      const char* const at = text.data();
      std::uint32_t separators = token_blocks::separatorBits(at);
      if (separators == 0 && text.size() > token_blocks::width) {
        separators = token_blocks::separatorBits(at + token_blocks::width) << token_blocks::width;
      }
      const std::size_t field =
          std::min(static_cast<std::size_t>(__builtin_ctz(separators | 1u << 31)), text.size());
      if (field <= SymbolTable::maxNameLength) {
        name_.assignUpperCase(at, field);
        end = field;
        fits_ = true;
        return;
      }
    }
    const std::size_t size = text.size();
    const std::size_t kept = std::min(size, SymbolTable::maxNameLength);
    char* const out = name_.characters();
    std::size_t i = 0;
    for (; i < kept; ++i) {
      const char c = nameCharacters[static_cast<unsigned char>(text[i])];
      if (c == '\0' && isTokenSeparator(text[i])) break;  // else a character 0 of the name
      out[i] = c;
    }
    name_.setLength(i);
    while (i < size && !isTokenSeparator(text[i])) ++i;
    end = i;
    fits_ = i <= SymbolTable::maxNameLength;
  }
  FieldName(const FieldName&) = delete;
  FieldName& operator=(const FieldName&) = delete;

  const PackedName& packed() const { return name_; }
  std::string_view name() const { return name_.text(); }
  /// A name starts with a letter. Names of more than 20 characters are
  /// refused with "Nom Incorrect ": an entry keeps at most 20 characters,
  /// and refusing such a name keeps two long names that share their first
  /// 20 characters from meeting silently.
  bool acceptable() const { return fits_ && startsWithLetter(name()); }
  /// The name's entry in the table, or null (always for a text longer than
  /// any name the table holds).
  const SymbolValue* lookUp(const SymbolTable& symbols) const {
    return fits_ ? symbols.lookupSymbol(name_) : nullptr;
  }

 private:
  PackedName name_;
  bool fits_ = false;
};

}  // namespace quarnel
