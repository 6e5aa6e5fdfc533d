#pragma once

// What dispatchStatement calls for a statement once its form is found. Each
// reads the run's `mnemonic` and `operand` and leaves its digits in
// `statementDigits`, or reports an error.

#include "asm/statement_form.h"

namespace quarnel {

class AssemblyRun;

/// "[" followed by a source file name; "[[" leads on to includeObject.
void includeSource(AssemblyRun& run);
/// "[[" followed by an HP48 object file name; the operand is the first nibble.
void includeObject(AssemblyRun& run);
/// Handles an EQU statement: `mnemonic` is "=NAME", `operand` the value.
void defineConstant(AssemblyRun& run);

/// encodeForm for an instruction or a data directive.
void encodeInstruction(AssemblyRun& run, const StatementForm& form);

/// The digits of the statement of this form, by the form's rule: its fixed
/// digits with its member, and its operand's digits; an include or a
/// constant definition is carried out. Inline: the constant definitions of a
/// source cost a call less.
inline void encodeForm(AssemblyRun& run, const StatementForm& form) {
  switch (form.group->operand) {
    case OperandKind::SourceFile:
    case OperandKind::ObjectFile:
      includeSource(run);
      return;
    case OperandKind::ConstantValue:
      defineConstant(run);
      return;
    default:
      encodeInstruction(run, form);
      return;
  }
}

}  // namespace quarnel
