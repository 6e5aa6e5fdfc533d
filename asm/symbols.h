#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "asm/symbol_table.h"

namespace quarnel {

class AssemblyRun;

/// True when the text is not empty and begins with a letter of either case.
bool startsWithLetter(std::string_view text);

/// Appends to `statementDigits` the label in `operand` as a `width`-digit
/// offset counted from `base`, for a field whose digits will stand at
/// `patchAddress`. A label not yet defined gives `width` "?" characters and a
/// pending reference; an error appends nothing.
void resolveReference(AssemblyRun& run, int width, std::uint32_t patchAddress, std::int32_t base);

/// The `operand` as a number: an EQU constant, or a number of the source
/// syntax ("#" is read as "$").
std::int32_t parseValue(AssemblyRun& run);

/// Defines the label of the label field that starts the line (":NAME",
/// ending at the first blank or tab, as the scanner's tokens end) and
/// answers the field's length, so that the field is read only once.
std::size_t defineLabelField(AssemblyRun& run, std::string_view line);

/// Handles an EQU statement: `mnemonic` is "=NAME", `operand` the value.
void defineConstant(AssemblyRun& run);

/// Patches the digits of references that have just found their label at the
/// location counter (error 5 for each that is too far).
void patchResolved(AssemblyRun& run, const std::vector<ResolvedReference>& references);

}  // namespace quarnel
