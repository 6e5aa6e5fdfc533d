// Source lines coloured by the assembler's reading of them, in the
// environment's editor windows.

#include "ide/syntax_colourer.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ide/ide_application.h"
#include "tui/desktop.h"
#include "tui/edit_window.h"
#include "tui/file_editor.h"
#include "tui/keys.h"
#include "tui/memory_terminal.h"

namespace quarnel {
namespace {

using namespace tui;

TEST(SyntaxColourer, EachClassHasAnEntryOfItsOwn) {
  std::set<std::uint8_t> indices;
  for (std::size_t c = 0; c < syntaxClassCount; ++c) {
    const std::uint8_t index = syntaxColourIndex(static_cast<SyntaxClass>(c));
    EXPECT_TRUE(indices.insert(index).second) << "class " << c;
    // 2 is the selection's, 13 the marked line's.
    EXPECT_TRUE(index == 1 || (index >= 3 && index <= 12)) << "class " << c;
  }
  EXPECT_EQ(syntaxColourIndex(SyntaxClass::Plain), 1);
}

TEST(SyntaxColourer, ColoursEveryByteOfTheLine) {
  SyntaxColourer colourer;
  const std::string line = ":L\tA=0 A  rem";
  std::vector<std::uint8_t> colours(line.size(), 1);
  colourer.colourLine(0, line, colours);
  const std::uint8_t l = syntaxColourIndex(SyntaxClass::Label);
  const std::uint8_t m = syntaxColourIndex(SyntaxClass::Mnemonic);
  const std::uint8_t r = syntaxColourIndex(SyntaxClass::Remark);
  EXPECT_EQ(colours, (std::vector<std::uint8_t>{l, l, 1, m, m, m, 1, 1, r, r, r, r, r}));
}

TEST(SyntaxColourer, TheEnvironmentsEditorsColourTheirText) {
  MemoryTerminal terminal(80, 25);
  terminal.pushKey(kbEnter);  // the about box
  IdeApplication app(terminal);
  EXPECT_NE(dynamic_cast<SyntaxColourer*>(app.clipWindow()->editor()->lineColourer()), nullptr);

  terminal.push(makeMessageEvent(evCommand, cmNewWindow));
  for (char c : std::string("A=0 A")) terminal.pushChar(static_cast<char32_t>(c));
  terminal.pushKey(kbEnter);
  for (char c : std::string("XYZ")) terminal.pushChar(static_cast<char32_t>(c));
  std::vector<std::uint8_t> attrs;
  bool coloured = false;
  terminal.pushProbe([&] {
    auto* window = dynamic_cast<TEditWindow*>(app.deskTop()->current());
    if (window == nullptr) return;
    TFileEditor* editor = window->editor();
    coloured = dynamic_cast<SyntaxColourer*>(editor->lineColourer()) != nullptr;
    const TPoint first = editor->MakeGlobal({0, 0});
    attrs = terminal.lastScreen()->attributes(first.x, first.y, 6);
    const TPoint second = editor->MakeGlobal({0, 1});
    const std::vector<std::uint8_t> unknown =
        terminal.lastScreen()->attributes(second.x, second.y, 3);
    attrs.insert(attrs.end(), unknown.begin(), unknown.end());
    // Closing it asks nothing: the text goes.
    editor->state().markSaved();
  });
  app.Run();
  EXPECT_TRUE(coloured);
  // A mnemonic in bright white, the blank, the field and the empty rest in
  // the text's yellow, an unknown mnemonic in light red, all on blue.
  EXPECT_EQ(attrs,
            (std::vector<std::uint8_t>{0x1F, 0x1F, 0x1F, 0x1E, 0x1E, 0x1E, 0x1C, 0x1C, 0x1C}));
}

}  // namespace
}  // namespace quarnel
