#include "asm/symbol_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quarnel {
namespace {

// Names that differ in one character at every place of the packed words,
// in their length alone (a trailing zero byte included), or by number, and
// enough of them that the index grows several times.
std::vector<std::string> namesOfEveryShape() {
  std::vector<std::string> names;
  for (std::size_t length = 1; length <= SymbolTable::maxNameLength; ++length) {
    names.emplace_back(length, 'A');
    for (std::size_t place = 0; place < length; ++place) {
      std::string name(length, 'A');
      name[place] = 'B';
      names.push_back(name);
    }
  }
  names.push_back(std::string("A") + '\0');
  for (int i = 0; i < 3000; ++i) names.push_back("N" + std::to_string(i));
  return names;
}

TEST(SymbolTable, NamesAreOneOnlyWhenEveryCharacterAndTheLengthAgree) {
  const std::vector<std::string> names = namesOfEveryShape();
  SymbolTable table;
  std::vector<SymbolEntry> resolved;
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_TRUE(
        table.defineName(names[i], SymbolKind::Label, static_cast<std::int32_t>(i), resolved))
        << i;
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    const SymbolValue* found = table.lookupSymbol(names[i]);
    ASSERT_NE(found, nullptr) << i;
    EXPECT_EQ(found->value, static_cast<std::int32_t>(i)) << i;
    EXPECT_FALSE(table.defineName(names[i], SymbolKind::Label, 0, resolved)) << i;
  }
  EXPECT_EQ(table.lookupSymbol("C"), nullptr);
  EXPECT_EQ(table.lookupSymbol(std::string(SymbolTable::maxNameLength + 1, 'A')), nullptr);
  EXPECT_TRUE(resolved.empty());
  // The definitions come back in the order the names first came up.
  const std::vector<SymbolEntry> definitions = table.definitions();
  ASSERT_EQ(definitions.size(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(definitions[i].name, names[i]) << i;
}

}  // namespace
}  // namespace quarnel
