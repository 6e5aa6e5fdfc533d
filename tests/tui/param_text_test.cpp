// Parameter texts: the formatter and the view.

#include "tui/param_text.h"

#include <gtest/gtest.h>

#include "tests/tui/dialog_fixture.h"

namespace tui::test {
namespace {

// Checks the formatter by itself through a table of directives, then a view that formats its text
// and draws it in an open dialog. Widths and precisions count characters, not bytes: "é" under
// %-4s gets three blanks although it is two bytes in UTF-8. A parameter of the wrong kind is still
// shown, and a missing one gives nothing.
TEST(FormatText, DirectivesInTheMannerOfPrintf) {
  struct Case {
    const char* format;
    std::string result;
    std::string expected;
  };
  // The results are computed while the table is built; the first member only labels a failure.
  const Case cases[] = {
      {"%d", formatText("%d", {42}), "42"},
      {"%5d", formatText("%5d", {42}), "   42"},
      {"%-5d|", formatText("%-5d|", {42}), "42   |"},
      {"%05d", formatText("%05d", {-42}), "-0042"},
      {"%+d", formatText("%+d", {7}), "+7"},
      {"%ld %u", formatText("%ld %u", {123456789L, 3u}), "123456789 3"},
      {"%x %X", formatText("%x %X", {255, 255}), "ff FF"},
      {"%02d:%02d", formatText("%2d:%02d", {9, 5}), " 9:05"},
      {"%c", formatText("%cm", {'p'}), "pm"},
      {"%s", formatText("[%s]", {"abc"}), "[abc]"},
      {"%-12s", formatText("%-12s|", {"PROG.ASM"}), "PROG.ASM    |"},
      {"%3s counts characters", formatText("%3s|%-4s|", {"Fév", "é"}), "Fév|é   |"},
      {"%.2s", formatText("%.2s", {"été"}), "ét"},
      {"%%", formatText("100%%", {}), "100%"},
      {"missing parameter", formatText("a%db", {}), "ab"},
      {"text for a number", formatText("%-9d|", {"Répertoire"}), "Répertoire|"},
      {"number for a text", formatText("%s", {12}), "12"},
      {"the file line",
       formatText(" %-12s %-9d %3s %2d, %4d  %2d:%02d%cm",
                  {"PROG.ASM", 1234, "Fév", 3, 1995, 1, 5, 'p'}),
       " PROG.ASM     1234      Fév  3, 1995   1:05pm"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result, c.expected) << c.format;
}

TEST(ParamText, DrawsItsFormattedText) {
  DialogFixture d;
  auto* text = d.add(new TParamText(TRect(2, 2, 22, 4)));
  d.open();
  // The text is set after the dialog has opened, so the view must show a change made while
  // visible. The \r starts the second row, and both rows are blank up to the width of 20.
  text->SetText("%d of %s\rnext", {3, "nine"});
  EXPECT_EQ(text->text(), "3 of nine\rnext");
  EXPECT_EQ(d.text(2, 2, 20), "3 of nine           ");
  EXPECT_EQ(d.text(2, 3, 20), "next                ");
  EXPECT_EQ(d.colors(2, 2, 1), (std::vector<std::uint8_t>{0x70}));
  EXPECT_EQ(text->DataSize(), 0u);
}

}  // namespace
}  // namespace tui::test
