#include "asm/mnemonic_checker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "asm/address_loads.h"
#include "asm/five_letter_mnemonics.h"
#include "asm/four_letter_table.h"
#include "asm/jumps.h"
#include "asm/seven_letter_mnemonics.h"
#include "asm/short_mnemonic_table.h"
#include "asm/six_letter_mnemonics.h"
#include "tests/asm/test_support.h"

namespace quarnel {
namespace {

/// Every mnemonic of the encoders' tables, as written in their slots (the
/// filler of P== dropped), and the jump names.
std::vector<std::string> tableMnemonics() {
  std::vector<std::string> names;
  for (const MnemonicTable* table : {&ShortMnemonicTable, &FourLetterTable, &FiveLetterTable,
                                     &SixLetterTable, &SevenLetterTable, &AddressLoadTable}) {
    for (std::size_t row = 0; row < table->rowCount; ++row) {
      const std::string_view text = table->rows[row];
      for (std::size_t at = 0; at + table->slotWidth <= text.size(); at += table->slotWidth) {
        names.emplace_back(text.substr(at, table->slotWidth - 1));
      }
    }
  }
  for (std::string& name : names) {
    if (name == "P==") name = "P=";
  }
  for (std::string_view jump : JumpMnemonics) names.emplace_back(jump);
  return names;
}

/// Whether assembling the mnemonic alone on a line (after a test when
/// `afterTest`) reports something else first than the refusal of its name.
bool assemblerAccepts(const std::string& mnemonic, bool afterTest) {
  testing::LineRunner runner;
  if (afterTest) runner.line("?A=0 A");
  runner.line(mnemonic);
  const std::vector<int> errors = runner.errors();
  const int refusal = afterTest ? 9 : 1;
  return errors.empty() || errors.front() != refusal;
}

TEST(MnemonicChecker, EveryTableMnemonicIsKnown) {
  for (const std::string& name : tableMnemonics()) EXPECT_TRUE(isKnownMnemonic(name)) << name;
  for (const char* name : {"GOYES", "RTNYES", "LA(5)", "LC(16)", "A=A+1", "D=D-16", "LAR", "RT"}) {
    EXPECT_TRUE(isKnownMnemonic(name)) << name;
  }
}

TEST(MnemonicChecker, NamesTheDispatcherRefusesAreUnknown) {
  for (const char* name : {"a=0", "rtn", "P=5", "X", "?", "ABCDEFGH", "GOYE", "GOTOX", "LAX",
                           "LA(5", "A=A+#10", "E=0", ":B", "\"AB\""}) {
    EXPECT_FALSE(isKnownMnemonic(name)) << name;
  }
  // No mnemonics at all: never dispatched (an include would open its file).
  for (const char* name : {"", "*", "*X", "[LIB", "[[OBJ", "=TEN"}) {
    EXPECT_FALSE(isKnownMnemonic(name)) << name;
  }
}

TEST(MnemonicChecker, AgreesWithTheAssemblerOnTablesAndNearMisses) {
  // Each table name, its two-character pieces, and the name with its last
  // character changed or lower-cased: known exactly when an assembly of the
  // line does not refuse the name.
  std::vector<std::string> candidates;
  for (const std::string& name : tableMnemonics()) {
    candidates.push_back(name);
    for (std::size_t i = 0; i + 2 <= name.size(); ++i) candidates.push_back(name.substr(i, 2));
    std::string changed = name;
    changed.back() = changed.back() == 'Z' ? 'Y' : 'Z';
    candidates.push_back(changed);
    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    candidates.push_back(lower);
  }
  for (const std::string& name : candidates) {
    if (name.empty() || name[0] == '*' || name[0] == '[' || name[0] == '=') continue;
    const bool accepted = assemblerAccepts(name, false) || assemblerAccepts(name, true);
    EXPECT_EQ(isKnownMnemonic(name), accepted) << name;
  }
}

}  // namespace
}  // namespace quarnel
