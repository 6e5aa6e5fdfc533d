#pragma once

// What dispatchStatement calls for a statement once its form is found. Each
// reads the run's `mnemonic` and `operand` and leaves its digits in
// `statementDigits`, or reports an error.

#include "asm/statement_form.h"

namespace quarnel {

class AssemblyRun;

/// The digits of the statement of this form, by the form's rule: its fixed
/// digits with its member, and its operand's digits; an include or a
/// constant definition is carried out.
void encodeForm(AssemblyRun& run, const StatementForm& form);

/// "[" followed by a source file name; "[[" leads on to includeObject.
void includeSource(AssemblyRun& run);
/// "[[" followed by an HP48 object file name; the operand is the first nibble.
void includeObject(AssemblyRun& run);

}  // namespace quarnel
