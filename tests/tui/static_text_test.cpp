#include "tui/static_text.h"

#include <gtest/gtest.h>

#include "tui/text.h"

namespace tui {
namespace {

struct BreakCase {
  const char* text;
  int width;
  std::vector<std::string> lines;
};

std::vector<std::string> lineTexts(const std::vector<TextLine>& lines) {
  std::vector<std::string> out;
  for (const TextLine& line : lines) out.push_back(std::string(static_cast<std::size_t>(line.indent), ' ') + line.text);
  return out;
}

TEST(BreakText, FollowsTheStaticTextRules) {
  const BreakCase cases[] = {
      // A carriage return starts a line; an empty line stays; leading blanks are kept.
      {"           QUARNEL\r\r         Version 1.03ß", 31,
       {"           QUARNEL", "", "         Version 1.03ß"}},
      // Words wrap before the first word that does not fit; blanks at the break go.
      {"one two three four", 9, {"one two", "three", "four"}},
      // A word that ends exactly at the width stays on the line.
      {"abcd efgh ij", 9, {"abcd efgh", "ij"}},
      // A word longer than the width is cut.
      {"abcdefghijk", 4, {"abcd", "efgh", "ijk"}},
      // Carriage return and line feed count as one break.
      {"a\r\nb", 5, {"a", "b"}},
      // Blanks before a carriage return stay on their line, those after it start the next.
      {"a   \r  b", 5, {"a   ", "  b"}},
      // Character 3 centres the line.
      {"\x03" "ab\rcd", 6, {"  ab", "cd"}},
  };
  for (const BreakCase& c : cases) {
    EXPECT_EQ(lineTexts(breakText(c.text, c.width, 10)), c.lines) << "text: " << c.text;
  }
}

TEST(BreakText, StopsAtTheLineLimit) {
  EXPECT_EQ(lineTexts(breakText("a\rb\rc", 5, 2)), (std::vector<std::string>{"a", "b"}));
}

TEST(BreakText, BreaksTheDescriptionTextAsShown) {
  const char* text =
      "Ce programme est une version temporaire de l'assembleur QUARNEL, assembleur pour HP48 "
      "G(X) sur PC. Ses commandes sont celles utilisees dans \"TALMIRENDE\".\r"
      "ATTENTION ceci n'est qu'une version de test...";
  EXPECT_EQ(lineTexts(breakText(text, 47, 6)),
            (std::vector<std::string>{"Ce programme est une version temporaire de",
                                      "l'assembleur QUARNEL, assembleur pour HP48 G(X)",
                                      "sur PC. Ses commandes sont celles utilisees",
                                      "dans \"TALMIRENDE\".",
                                      "ATTENTION ceci n'est qu'une version de test..."}));
}

TEST(CodePage437, ShowsTheCharactersTheBytesStandFor) {
  EXPECT_EQ(fromCp437("\xE1\x82\xF1\xB0\x1B"), "ßé±░←");
  EXPECT_EQ(cp437ToUnicode(27), U'←');
  EXPECT_EQ(unicodeToCp437(U'±'), 241);
  EXPECT_EQ(unicodeToCp437(U'A'), 'A');
  // A cell shows control characters as their pictures.
  EXPECT_EQ(displayChar(27), U'←');
  EXPECT_EQ(displayChar(U'é'), U'é');
}

TEST(MarkedText, HotLettersAndWidths) {
  EXPECT_EQ(cstrLen("~P~récédente"), 10);
  EXPECT_EQ(cstrLen("~Alt-F3~ Fermer"), 13);
  EXPECT_EQ(hotLetter("S~a~uver dans..."), U'A');
  EXPECT_EQ(hotLetter("Ca~l~culette"), U'L');
  EXPECT_EQ(hotLetter("Cancel"), 0u);
  EXPECT_EQ(textWidth("Mosaïque"), 8);
}

}  // namespace
}  // namespace tui
