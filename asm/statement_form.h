#pragma once

// What a statement form is: its operand, the digits it assembles to and
// what it does to the run beyond its digits. The forms of each table are
// declared beside the table's rows as groups of mnemonics that share a rule,
// by their index in the rows.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "asm/mnemonic_table.h"

namespace quarnel {

/// What a statement takes as its operand.
enum class OperandKind : std::uint8_t {
  None,           ///< nothing: the operand is a remark
  Field,          ///< a field name (A, P, WP, XS, X, S, M, B, W)
  FieldOrCount,   ///< a field name, or a count of nibbles 1 to 16
  Nibble,         ///< a value 0 to 15, one digit after the form's
  Count,          ///< a count 1 to 16, stored minus one, one digit after the form's
  Address,        ///< a number or constant, `width` digits low first (higher digits dropped)
  Label,          ///< a label: a `width`-digit offset from `base`, low digit first
  HexDigits,      ///< HEX: hexadecimal digits, in the order written
  Text,           ///< ASC: a text, two digits per character, low nibble first
  ZeroCount,      ///< NUL: a number of zero digits, 0 to 255
  LoadedDigits,   ///< LA(n), LC(n): n digits of a number or of a quoted text
  SourceFile,     ///< [NAME: a source assembled in place
  ObjectFile,     ///< [[NAME: an object copied from its nibble given as the operand
  ConstantValue,  ///< =NAME: the constant's value
};

/// What a statement does to the run besides its digits, or reads of it.
enum class StateUse : std::uint8_t {
  TextOnly,      ///< its digits follow from its text (a constant's value never changes)
  ReadsLabel,    ///< its digits depend on a label and on where the statement stands
  StartsTest,    ///< the next statement must be GOYES or RTNYES
  EndsTest,      ///< GOYES or RTNYES, read only right after a test
  DefinesName,   ///< enters a constant into the symbol table
  IncludesFile,  ///< assembles or copies another file here
};

/// The rule of a group of mnemonics. In the digit texts, "#" stands for the
/// first character of the mnemonic's member, "%" for its second and "*" for
/// the whole member; "a" for the field code (P 0 ... W 7) and "b" for the
/// field code + 8; "n" for the count written in the mnemonic (stored minus
/// one). The operand's own digits follow the form's (Nibble, Count, Address,
/// LoadedDigits) or stand between `digits` and `tail` (Label).
struct FormGroup {
  std::uint8_t first;  ///< the index of the group's first mnemonic in its rows
  std::uint8_t last;   ///< the index of its last
  OperandKind operand;
  StateUse state;
  std::string_view
      digits;  ///< the digits; with a field, those of the fields that have none of their own
  std::string_view members;      ///< one word per mnemonic of the group, blank-separated
  std::string_view aField = {};  ///< Field, FieldOrCount: the digits of field A
  std::string_view bField = {};  ///< the digits of field B, when not the general form's
  std::string_view count = {};   ///< FieldOrCount: the digits before a count
  std::uint8_t width = 0;        ///< Address, Label: the operand's digits
  std::uint8_t base = 0;  ///< Label: the nibble the offset counts from, from the statement's first
  std::string_view tail = {};  ///< Label: the digits after the offset
};

/// One statement form: a mnemonic, its group's rule and its member of it.
struct StatementForm {
  std::string_view mnemonic;
  const FormGroup* group = nullptr;
  std::string_view member;
  /// The count written in the mnemonic (the n of LA(n) or of A=A+n), empty
  /// for the others.
  std::string_view countText;

  explicit operator bool() const { return group != nullptr; }
};

/// A form's digit text with the member and the mnemonic's count digit in
/// place of their marks, held on the stack: the encoder makes one or two for
/// nearly every statement it encodes. The field marks "a" and "b" stay, for the
/// field's encoding to fill.
class FormDigits {
 public:
  static constexpr std::size_t capacity = 16;  // the longest form has fifteen

  FormDigits(std::string_view pattern, std::string_view member, char count) {
    for (const char c : pattern) {
      switch (c) {
        case '#':
          put(member[0]);
          break;
        case '%':
          put(member[1]);
          break;
        case '*':
          for (const char m : member) put(m);
          break;
        case 'n':
          put(count);
          break;
        default:
          put(c);
          break;
      }
    }
  }

  operator std::string_view() const { return {text_, length_}; }  // NOLINT: reads as text

 private:
  void put(char c) {
    if (length_ < capacity) text_[length_++] = c;
  }

  char text_[capacity];  // only the first length_ are read: not cleared
  std::size_t length_ = 0;
};

/// Where each mnemonic of a table's rows finds its group and member:
/// computed by the compiler from the groups.
struct FormSlot {
  std::uint8_t group = 0;
  std::uint8_t memberStart = 0;
  std::uint8_t memberLength = 0;
};

/// The mnemonic of the slot at `start` of a row (P== stands for P=, filled
/// out to the slot's width so that it matches the start of its own slot).
constexpr std::string_view slotMnemonic(std::string_view row, std::size_t start,
                                        std::size_t width) {
  std::string_view name = row.substr(start, width - 1);
  if (name.size() >= 3 && name.substr(name.size() - 2) == "==") name.remove_suffix(1);
  return name;
}

/// A table of rows with the groups of its forms.
template <std::size_t groupCount>
struct FormTable {
  const MnemonicTable& rows;
  std::array<FormGroup, groupCount> groups;

  /// The number of mnemonics in the rows: index of the last slot + 1.
  constexpr std::size_t slotCount() const {
    const std::size_t lastRow = rows.rowCount - 1;
    return lastRow * rows.slotsPerRow + rows.rows[lastRow].size() / rows.slotWidth;
  }
};

/// Whether a text holds none of the marks FormDigits fills.
constexpr bool isPlainDigits(std::string_view digits) {
  for (const char c : digits) {
    if (c == '#' || c == '%' || c == '*' || c == 'n' || c == 'a' || c == 'b') return false;
  }
  return true;
}

/// The digits of a label or address form are fixed: they are used as they
/// stand.
constexpr bool hasPlainFixedDigits(const FormGroup& group) {
  const bool fixed = group.operand == OperandKind::Label || group.operand == OperandKind::Address;
  return !fixed || (isPlainDigits(group.digits) && isPlainDigits(group.tail));
}

/// The slots of a table: for every index, its group and the place of its
/// member in the group's members. Each index belongs to exactly one group,
/// each group has a word for every index, and a label or address form's
/// digits hold no marks: checked where it is built.
template <std::size_t count, std::size_t groupCount>
constexpr std::array<FormSlot, count> formSlots(const std::array<FormGroup, groupCount>& groups) {
  std::array<FormSlot, count> slots{};
  std::array<bool, count> seen{};
  for (std::size_t g = 0; g < groupCount; ++g) {
    const FormGroup& group = groups[g];
    if (!hasPlainFixedDigits(group)) throw "a label or address form's digits hold a mark";
    std::size_t at = 0;
    for (std::size_t index = group.first; index <= group.last; ++index) {
      while (at < group.members.size() && group.members[at] == ' ') ++at;
      std::size_t end = at;
      while (end < group.members.size() && group.members[end] != ' ') ++end;
      if (index >= count || seen[index] || (end == at && !group.members.empty())) {
        throw "a group's indices or members do not fit its table";
      }
      seen[index] = true;
      slots[index] = {static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(at),
                      static_cast<std::uint8_t>(end - at)};
      at = end;
    }
  }
  for (const bool covered : seen) {
    if (!covered) throw "a mnemonic of the table belongs to no group";
  }
  return slots;
}

}  // namespace quarnel
