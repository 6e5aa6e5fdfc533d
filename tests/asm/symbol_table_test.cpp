#include "asm/symbol_table.h"

#include <gtest/gtest.h>

#include <functional>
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

// Every name is found with its value and cannot be defined again.
void checkNamesOfEveryShape(const std::vector<std::string>& names,
                            const std::function<std::size_t(std::size_t)>& estimate) {
  SymbolTable table;
  table.setNameEstimate(estimate);
  std::vector<ResolvedReference> resolved;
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

TEST(SymbolTable, NamesAreOneOnlyWhenEveryCharacterAndTheLengthAgree) {
  const std::vector<std::string> names = namesOfEveryShape();
  // However the index grows: doubling, or to an estimate of the names that
  // is none, far too large, or moving.
  const std::function<std::size_t(std::size_t)> estimates[] = {
      nullptr,
      [](std::size_t) -> std::size_t { return 0; },
      [](std::size_t) -> std::size_t { return 1000000; },
      [](std::size_t held) { return 3 * held; },
  };
  for (const auto& estimate : estimates) checkNamesOfEveryShape(names, estimate);
}

WaitingReference reference(int width, std::uint32_t patchAddress) {
  WaitingReference waiting;
  waiting.width = width;
  waiting.patchAddress = patchAddress;
  waiting.base = static_cast<std::int32_t>(patchAddress) + 1;
  waiting.fileLine = patchAddress;
  return waiting;
}

TEST(SymbolTable, PendingReferencesWaitNewestFirstUntilTheirLabelTakesThemAll) {
  SymbolTable table;
  table.addPending("LOOP", reference(2, 10));
  table.addPending("END", reference(3, 20));
  table.addPending("LOOP", reference(4, 30));
  // A search finds the newest reference of the name; a name in use cannot
  // become a constant.
  ASSERT_NE(table.lookupSymbol("LOOP"), nullptr);
  EXPECT_EQ(table.lookupSymbol("LOOP")->kind, SymbolKind::PendingReference);
  EXPECT_EQ(table.lookupSymbol("LOOP")->value, 4);
  EXPECT_FALSE(table.defineUnused("END", SymbolKind::Constant, 1));
  ASSERT_NE(table.findUnresolved(), nullptr);
  EXPECT_EQ(table.findUnresolved()->name, "LOOP");
  EXPECT_EQ(table.findUnresolved()->fileLine, 30u);

  std::vector<ResolvedReference> resolved;
  ASSERT_TRUE(table.defineName("LOOP", SymbolKind::Label, 99, resolved));
  ASSERT_EQ(resolved.size(), 2u);
  EXPECT_EQ(resolved[0].patchAddress, 30u);
  EXPECT_EQ(resolved[0].width, 4);
  EXPECT_EQ(resolved[0].base, 31);
  EXPECT_EQ(resolved[1].patchAddress, 10u);
  EXPECT_EQ(table.lookupSymbol("LOOP")->kind, SymbolKind::Label);
  EXPECT_EQ(table.lookupSymbol("LOOP")->value, 99);
  // The newest reference still waiting is now the older one of END.
  ASSERT_NE(table.findUnresolved(), nullptr);
  EXPECT_EQ(table.findUnresolved()->name, "END");
  EXPECT_EQ(table.findUnresolved()->patchAddress, 20u);
  resolved.clear();
  ASSERT_TRUE(table.defineName("END", SymbolKind::Label, 5, resolved));
  EXPECT_EQ(resolved.size(), 1u);
  EXPECT_EQ(table.findUnresolved(), nullptr);
}

// The table keys a name by its upper case, a-z alone: the characters just
// outside a-z and those above 127 stay as written, in every word of a name.
TEST(SymbolTable, NamesAreKeyedByTheirUpperCaseOfAToZAlone) {
  SymbolTable table;
  std::vector<ResolvedReference> resolved;
  const std::string shortName = "loop`{@[\xe1";
  const std::string longName = "abcdefghijklmnopqrsz";
  ASSERT_TRUE(table.defineName(shortName, SymbolKind::Label, 1, resolved));
  ASSERT_TRUE(table.defineUnused(longName, SymbolKind::Constant, 2));
  ASSERT_NE(table.lookupSymbol("LOOP`{@[\xe1"), nullptr);
  EXPECT_EQ(table.lookupSymbol("LOOP`{@[\xe1")->value, 1);
  ASSERT_NE(table.lookupSymbol("ABCDEFGHIJKLMNOPQRSZ"), nullptr);
  EXPECT_EQ(table.lookupSymbol("ABCDEFGHIJKLMNOPQRSZ")->value, 2);
  EXPECT_EQ(table.lookupSymbol("LOOP@{@[\xe1"), nullptr);
  EXPECT_EQ(table.lookupSymbol("LOOP`[@[\xe1"), nullptr);
  EXPECT_EQ(table.lookupSymbol("LOOP`{`[\xe1"), nullptr);
  EXPECT_EQ(table.lookupSymbol("LOOP`{@{\xe1"), nullptr);
  EXPECT_EQ(table.lookupSymbol("LOOP`{@[\xc1"), nullptr);
  // A lone label's name, read from a padded line a block at a time, the
  // same way: the characters beside a-z, whose case bit differs from that
  // of their neighbours, stay as written.
  const std::string loneName = std::string("z`{@[\xe1") + "a";
  const std::string keyed = std::string("Z`{@[\xe1") + "A";
  ASSERT_TRUE(table.defineNew(PaddedText(loneName).line(), SymbolKind::Label, 4));
  ASSERT_NE(table.lookupSymbol(keyed), nullptr);
  EXPECT_EQ(table.lookupSymbol(keyed)->value, 4);
  for (std::size_t i = 1; i + 1 < keyed.size(); ++i) {
    std::string neighbour = keyed;
    neighbour[i] = static_cast<char>(neighbour[i] ^ 0x20);
    EXPECT_EQ(table.lookupSymbol(neighbour), nullptr) << i;
  }
  EXPECT_FALSE(table.defineNew(PaddedText(keyed).line(), SymbolKind::Label, 5));
  table.addPending("ahead", reference(2, 10));
  ASSERT_NE(table.findUnresolved(), nullptr);
  EXPECT_EQ(table.findUnresolved()->name, "AHEAD");
  EXPECT_TRUE(table.defineName("Ahead", SymbolKind::Label, 3, resolved));
  EXPECT_EQ(resolved.size(), 1u);
  const std::vector<SymbolEntry> definitions = table.definitions();
  ASSERT_EQ(definitions.size(), 4u);
  EXPECT_EQ(definitions[0].name, "LOOP`{@[\xe1");
  EXPECT_EQ(definitions[1].name, "ABCDEFGHIJKLMNOPQRSZ");
  EXPECT_EQ(definitions[2].name, keyed);
}

}  // namespace
}  // namespace quarnel
