#pragma once

// A statement's encoding: a function of the statement (its form and its
// operand) and of what it reads of the run, which it never changes. The line
// loop applies its result (applyStatementResult); includes are the loop's own.

#include <string_view>

#include "asm/statement_form.h"
#include "asm/statement_result.h"

namespace quarnel {

class AssemblyRun;

/// The digits of the statement of this form (not an include or a constant
/// definition), by the form's rule: its fixed digits with its member, and
/// its operand's digits; or the errors it finds.
void encodeStatement(const StatementForm& form, std::string_view operand,
                     const StatementContext& context, StatementResult& result);

/// Appends two digits per character of the text, low nibble first, or fails
/// with ArgumentTooLong for more than 127 characters and appends nothing.
void appendAsciiNibbles(std::string_view text, StatementResult& result);

/// "[" followed by a source file name; "[[" leads on to includeObject.
void includeSource(AssemblyRun& run);
/// "[[" followed by an HP48 object file name; the operand is the first nibble.
void includeObject(AssemblyRun& run);

}  // namespace quarnel
