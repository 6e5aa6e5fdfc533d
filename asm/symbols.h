#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "asm/assembly_run.h"
#include "asm/field_name.h"
#include "asm/statement_result.h"
#include "asm/symbol_table.h"

namespace quarnel {

/// Appends to the result's digits the label in `operand` as a `width`-digit
/// offset counted from `base`, for a field whose digits will stand at
/// `patchAddress`. A label not yet defined gives `width` "?" characters and
/// the reference that waits for it; an error appends nothing.
void resolveReference(std::string_view operand, int width, std::uint32_t patchAddress,
                      std::int32_t base, const StatementContext& context, StatementResult& result);

/// The `operand` as a number: an EQU constant, or a number of the source
/// syntax ("#" is read as "$").
std::int32_t parseValue(std::string_view operand, const SymbolTable& symbols,
                        StatementResult& result);

/// Error 7 and error 3 of a label's name, out of line for the inline label
/// path below.
void reportBadName(AssemblyRun& run);
void reportNameAlreadyUsed(AssemblyRun& run);

/// Patches the digits of references that have just found their label at the
/// location counter (error 5 for each that is too far).
void patchResolved(AssemblyRun& run, const std::vector<ResolvedReference>& references);

/// Defines the label of the label field that starts the line (":NAME",
/// ending at the first blank or tab, as the scanner's tokens end) and
/// answers the field's length, so that the field is read only once. Inline,
/// down to the table's new slot, into the label line's scanner: its calls
/// were a good part of a label line.
[[gnu::always_inline]] inline std::size_t defineLabelField(AssemblyRun& run, PaddedLine line) {
  std::size_t end = 0;
  const FieldName field(line.from(1), end);
  if (!field.acceptable()) {
    reportBadName(run);
    return end + 1;
  }
  const std::vector<ResolvedReference>* const resolved = run.defineLabel(field.name());
  if (resolved == nullptr) {
    reportNameAlreadyUsed(run);
  } else if (!resolved->empty()) {
    patchResolved(run, *resolved);
  }
  return end + 1;
}

/// A line that is a label field alone (":NAME", nothing after it) whose
/// name is acceptable and new to the table: the label is defined, and true.
/// Any other line is left as it was (false), for processLine: it may be a
/// statement, or need an error. Inline: it runs once per line of a run of
/// labels.
[[gnu::always_inline]] inline bool defineLoneLabel(AssemblyRun& run, PaddedLine line) {
  if (line.size() < 2 || line[0] != ':') return false;
  // The field is the rest of the line, padded as the line is.
  const PaddedLine name = line.from(1);
  return FieldName::isAcceptableField(name) &&
         run.symbols().defineNew(name, SymbolKind::Label, run.locationCounter());
}

/// Handles an EQU statement: `mnemonic` is "=NAME", `operand` the value.
void defineConstant(AssemblyRun& run);

}  // namespace quarnel
