#include "asm/mnemonic_checker.h"

#include "asm/statement_forms.h"
#include "asm/token_span.h"

namespace quarnel {

StatementForm mnemonicForm(std::string_view mnemonic) {
  if (isCommentMnemonic(mnemonic) || mnemonic[0] == '[' || mnemonic[0] == '=') return {};
  if (StatementForm form = findStatementForm(mnemonic, false)) return form;
  return findStatementForm(mnemonic, true);
}

}  // namespace quarnel
