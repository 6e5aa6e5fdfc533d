/*
 * Passes texts the hash index cannot hold to the row search.
 */
#include "asm/mnemonic_lookup.h"

namespace quarnel {

int MnemonicLookup::searchRows(std::string_view mnemonic) const {
  return mnemonic.empty() ? -1 : mnemonicIndex(table_, mnemonic);
}

}  // namespace quarnel
