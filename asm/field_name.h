#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "asm/symbol_table.h"
#include "asm/token_span.h"
#include "base/ascii.h"

namespace quarnel {

/// True when the text is not empty and begins with a letter of either case.
constexpr bool startsWithLetter(std::string_view text) {
  if (text.empty()) return false;
  const char c = text[0];
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

/// The name of a label or constant field (the text after its ":" or "="), or
/// of an operand that names one, as written: the table upper-cases it. A
/// name longer than the table's names is refused whatever its characters.
class FieldName {
 public:
  /// The name of a field that is the whole text (a constant's mnemonic).
  explicit FieldName(std::string_view text) : name_(text) {}
  /// The name of a field that starts the text and ends at its first blank or
  /// tab, as a token that does not begin with a double quote ends (a label
  /// field begins with ":"); `end` is set to where the field ends.
  [[gnu::always_inline]] FieldName(PaddedLine text, std::size_t& end) {
    std::size_t field = 0;
    if constexpr (token_blocks::enabled) {
      // The label field's line is followed by readable padding: a block or
      // two tell where a field of a name's length ends (one for a field that
      // ends in the first, as most names do, or a text no longer than it).
      const char* const at = text.data();
      std::uint32_t separators = token_blocks::separatorBits(at);
      if (separators == 0 && text.size() > token_blocks::width) {
        separators = token_blocks::separatorBits(at + token_blocks::width) << token_blocks::width;
      }
      field = std::min(static_cast<std::size_t>(__builtin_ctz(separators | 1u << 31)), text.size());
    }
    // A longer field, or no blocks: the rest a character at a time.
    if (field > SymbolTable::maxNameLength || !token_blocks::enabled) {
      field = 0;
      while (field < text.size() && !isTokenSeparator(text[field])) ++field;
    }
    name_ = text.text().substr(0, field);
    end = field;
  }
  FieldName(const FieldName&) = delete;
  FieldName& operator=(const FieldName&) = delete;

  /// The name as written.
  std::string_view name() const { return name_; }
  /// A name starts with a letter. Names of more than 20 characters are
  /// refused with "Nom Incorrect ": an entry keeps at most 20 characters,
  /// and refusing such a name keeps two long names that share their first
  /// 20 characters from meeting silently.
  bool acceptable() const {
    return name_.size() <= SymbolTable::maxNameLength && startsWithLetter(name_);
  }
  /// The name's entry in the table, or null (always for a text longer than
  /// any name the table holds).
  const SymbolValue* lookUp(const SymbolTable& symbols) const {
    return symbols.lookupSymbol(name_);
  }

 private:
  std::string_view name_;
};

}  // namespace quarnel
