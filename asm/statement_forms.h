#pragma once

// Every statement form of the language, in one place: the forms of each
// table's rows are declared beside the rows (short_mnemonic_table.h,
// four_letter_table.h, five_letter_mnemonics.h, six_letter_mnemonics.h,
// seven_letter_mnemonics.h, jumps.h, address_loads.h); the statements after a
// test, the includes and the constant definitions are here. The encoder, the
// disassembler's rules, the editor's colours, the statement memo and the
// instruction reference all read them.

#include <array>
#include <cstddef>
#include <string_view>

#include "asm/address_loads.h"
#include "asm/five_letter_mnemonics.h"
#include "asm/four_letter_table.h"
#include "asm/jumps.h"
#include "asm/seven_letter_mnemonics.h"
#include "asm/short_mnemonic_table.h"
#include "asm/six_letter_mnemonics.h"
#include "asm/statement_form.h"

namespace quarnel {

/// A form that is known by one name.
struct NamedForm {
  std::string_view mnemonic;
  FormGroup group;
};

/// GOYES and RTNYES, read only right after a test: GOYES is a two-digit
/// offset from its own first digit.
// clang-format off
inline constexpr std::array<NamedForm, 2> TestReturnForms = {{
    {"GOYES", {0, 0, OperandKind::Label, StateUse::EndsTest, "", "", "", "", "", 2, 0}},
    {"RTNYES", {1, 1, OperandKind::None, StateUse::EndsTest, "00", ""}},
}};
// clang-format on

/// The statements that are no instructions: "[NAME" assembles a source in
/// place, "[[NAME N" copies an object from its nibble N, "=NAME VALUE"
/// defines a constant.
// clang-format off
inline constexpr std::array<NamedForm, 3> DirectiveForms = {{
    {"[", {0, 0, OperandKind::SourceFile, StateUse::IncludesFile, "", ""}},
    {"[[", {1, 1, OperandKind::ObjectFile, StateUse::IncludesFile, "", ""}},
    {"=", {2, 2, OperandKind::ConstantValue, StateUse::DefinesName, "", ""}},
}};
// clang-format on

/// The form of the statement with this mnemonic (not a comment), found as an
/// assembly routes it: by its first character "[" an include, "=" a constant,
/// "G" a jump, "L" an address load or a constant load; any other by its
/// length in the rows, where a mnemonic of five or six characters that no
/// row holds may be constant arithmetic. Right after a test only GOYES and
/// RTNYES have a form. None when the instruction is unknown.
inline StatementForm findStatementForm(std::string_view mnemonic, bool afterTest);

/// Calls visit(form) for every mnemonic of the five tables' rows, in the
/// tables' order (short, four, five, six, seven letters) and index order.
template <class Visit>
void forEachRowForm(Visit visit);

/// Whether a statement that begins with this character may have been
/// remembered by the statement memo: some form that reads only its text
/// begins with it. Tests, includes and constant definitions do not.
inline bool mayRecallStatementStartingWith(char first);

namespace statement_forms_detail {

template <const MnemonicTable& rows, const auto& forms>
struct RowForms {
  static constexpr auto slots = formSlots<forms.slotCount()>(forms.groups);

  static StatementForm at(std::string_view mnemonic, int index) {
    const FormSlot& slot = slots[static_cast<std::size_t>(index)];
    const FormGroup& group = forms.groups[slot.group];
    return {mnemonic, &group, group.members.substr(slot.memberStart, slot.memberLength), {}};
  }

  template <class Visit>
  static void forEach(Visit& visit) {
    for (std::size_t row = 0; row < rows.rowCount; ++row) {
      const std::string_view text = rows.rows[row];
      for (std::size_t at = 0; at + rows.slotWidth <= text.size(); at += rows.slotWidth) {
        const auto index = static_cast<int>(row * rows.slotsPerRow + at / rows.slotWidth);
        visit(RowForms::at(slotMnemonic(text, at, rows.slotWidth), index));
      }
    }
  }
};

using ShortForms = RowForms<ShortMnemonicTable, ShortMnemonicForms>;
using FourForms = RowForms<FourLetterTable, FourLetterForms>;
using FiveForms = RowForms<FiveLetterTable, FiveLetterForms>;
using SixForms = RowForms<SixLetterTable, SixLetterForms>;
using SevenForms = RowForms<SevenLetterTable, SevenLetterForms>;

/// findStatementForm's routes that are not settled by the first character.
StatementForm testReturnForm(std::string_view mnemonic);
StatementForm instructionForm(std::string_view mnemonic);

/// The first characters that begin a form reading only its text, but those
/// that route a statement to forms of which some read a label (the jumps,
/// the address loads): most such statements read one, and would only cost
/// the memo a look-up.
struct RecallFirsts {
  std::array<bool, 256> marks{};

  constexpr void mark(char c) { marks[static_cast<unsigned char>(c)] = true; }
  constexpr void unmark(char c) { marks[static_cast<unsigned char>(c)] = false; }

  template <class Table>
  constexpr void markRows(const Table& forms) {
    const MnemonicTable& rows = forms.rows;
    for (const FormGroup& group : forms.groups) {
      if (group.state != StateUse::TextOnly) continue;
      for (std::size_t index = group.first; index <= group.last; ++index) {
        const std::size_t row = index / rows.slotsPerRow;
        mark(rows.rows[row][(index % rows.slotsPerRow) * rows.slotWidth]);
      }
    }
  }
};

constexpr RecallFirsts recallFirsts() {
  RecallFirsts firsts;
  firsts.markRows(ShortMnemonicForms);
  firsts.markRows(FourLetterForms);
  firsts.markRows(FiveLetterForms);
  firsts.markRows(SixLetterForms);
  firsts.markRows(SevenLetterForms);
  firsts.markRows(ConstantArithmeticForms);
  firsts.markRows(AddressLoadForms);
  for (std::size_t i = 0; i < JumpForms.size(); ++i) {
    if (JumpForms[i].state == StateUse::TextOnly) firsts.mark(JumpMnemonics[i][0]);
  }
  for (const LoadedConstantForm& load : LoadedConstantForms) {
    if (load.group.state == StateUse::TextOnly) firsts.mark(load.head[0]);
  }
  for (const NamedForm& named : TestReturnForms) {
    if (named.group.state == StateUse::TextOnly) firsts.mark(named.mnemonic[0]);
  }
  for (const NamedForm& named : DirectiveForms) {
    if (named.group.state == StateUse::TextOnly) firsts.mark(named.mnemonic[0]);
  }
  for (std::size_t i = 0; i < JumpForms.size(); ++i) {
    if (JumpForms[i].state == StateUse::ReadsLabel) firsts.unmark(JumpMnemonics[i][0]);
  }
  for (const FormGroup& group : AddressLoadForms.groups) {
    if (group.state == StateUse::ReadsLabel) firsts.unmark(AddressLoadNames[0]);
  }
  return firsts;
}

inline constexpr RecallFirsts recallFirstCharacters = recallFirsts();



}  // namespace statement_forms_detail

// Inline: an include or a constant definition is settled by its first
// character, which costs less here than a call.
inline StatementForm findStatementForm(std::string_view mnemonic, bool afterTest) {
  using namespace statement_forms_detail;
  if (mnemonic.empty()) return {};
  if (afterTest) return testReturnForm(mnemonic);
  switch (mnemonic[0]) {
    case '[':
      return {mnemonic, &DirectiveForms[mnemonic.substr(0, 2) == "[[" ? 1 : 0].group, {}, {}};
    case '=':
      return {mnemonic, &DirectiveForms[2].group, {}, {}};
    default:
      return instructionForm(mnemonic);
  }
}

inline bool mayRecallStatementStartingWith(char first) {
  return statement_forms_detail::recallFirstCharacters.marks[static_cast<unsigned char>(first)];
}

template <class Visit>
void forEachRowForm(Visit visit) {
  using namespace statement_forms_detail;
  ShortForms::forEach(visit);
  FourForms::forEach(visit);
  FiveForms::forEach(visit);
  SixForms::forEach(visit);
  SevenForms::forEach(visit);
}

}  // namespace quarnel
