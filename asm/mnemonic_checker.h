#pragma once

#include <string_view>

#include "asm/statement_form.h"

namespace quarnel {

/// The form of a mnemonic as the editor's colours see it: the form an
/// assembly finds for it, or right after a test (GOYES, RTNYES). None for a
/// mnemonic the assembler rejects with "Instruction inconnue ", and for what
/// is no mnemonic: a comment, an include ("[") or a constant definition
/// ("="). The answer is the table's (statement_forms.h), so a colour never
/// promises what the assembler refuses.
StatementForm mnemonicForm(std::string_view mnemonic);

/// Whether mnemonicForm finds a form.
inline bool isKnownMnemonic(std::string_view mnemonic) {
  return static_cast<bool>(mnemonicForm(mnemonic));
}

}  // namespace quarnel
