// Layout of message boxes.

#include <gtest/gtest.h>

#include "tests/tui/test_app.h"
#include "tui/message_box.h"

namespace tui::test {
namespace {

// Opens message boxes on an in-memory terminal of 80 by 25 and compares the cells they draw with
// expected rows, titles and attributes. A message box call returns only when the box has closed,
// so each test first queues a probe that runs inside the box's own event loop. The probe copies
// what is on the screen into locals of the test, and these are compared after the call. Positions
// and widths count screen cells, so ß takes one.
std::vector<std::string> rows(const Screen& screen, int x, int y, int w, int h) {
  std::vector<std::string> out;
  for (int r = y; r < y + h; ++r) out.push_back(screen.text(x, r, w));
  return out;
}

TEST(MessageBoxLayout, BoundsTextAndButtonAsGiven) {
  MemoryTerminal terminal(80, 25);
  TestApp app(terminal);
  std::vector<std::string> box;
  terminal.pushProbe([&] { box = rows(app.screen(), 22, 5, 36, 13); });
  terminal.pushKey(kbEnter);
  // Text starts at column 3 of row 2 in the box, so 11 leading blanks put QUARNEL at column 14,
  // and the two \r leave row 3 empty.
  MessageBoxRect(TRect(22, 5, 58, 18), "           QUARNEL\r\r         Version 1.03ß", mfInformation | mfOKButton);
  EXPECT_EQ(box, (std::vector<std::string>{
                     "╔═[■]══════ Information ═══════════╗",
                     "║                                  ║",
                     "║             QUARNEL              ║",
                     "║                                  ║",
                     "║           Version 1.03ß          ║",
                     "║                                  ║",
                     "║                                  ║",
                     "║                                  ║",
                     "║                                  ║",
                     "║                                  ║",
                     "║               OK    ▄            ║",
                     "║             ▀▀▀▀▀▀▀▀▀            ║",
                     "╚══════════════════════════════════╝",
                 }));
}

TEST(MessageBoxLayout, TitlesAndButtonsFollowTheOptions) {
  struct Case {
    std::uint16_t options;
    const char* titleRow;
    const char* buttonRow;
  };
  // Buttons are 10 wide, 2 apart and centred as a group: three take 34 of the 40 columns, so the
  // first starts at column 3.
  const Case cases[] = {
      {mfWarning | mfOKButton, "╔═[■]══════════ Warning ═══════════════╗", "║                 OK    ▄              ║"},
      {mfError | mfOKButton, "╔═[■]═══════════ Error ════════════════╗", "║                 OK    ▄              ║"},
      {mfInformation | mfOKButton, "╔═[■]════════ Information ═════════════╗", "║                 OK    ▄              ║"},
      {mfConfirmation | mfYesNoCancel, "╔═[■]══════════ Confirm ═══════════════╗", "║     Yes   ▄     No    ▄   Cancel  ▄  ║"},
  };
  for (const Case& c : cases) {
    MemoryTerminal terminal(80, 25);
    TestApp app(terminal);
    std::string title;
    std::string buttons;
    terminal.pushProbe([&] {
      title = app.screen().text(20, 8, 40);
      buttons = app.screen().text(20, 14, 40);
    });
    // No key is queued, so the box ends when the input runs out after the probe.
    MessageBox("text", c.options);
    EXPECT_EQ(title, c.titleRow) << c.options;
    EXPECT_EQ(buttons, c.buttonRow) << c.options;
  }
}

TEST(MessageBoxLayout, ShadowDarkensWhatIsBelowAndRight) {
  MemoryTerminal terminal(80, 25);
  TestApp app(terminal);
  std::vector<std::uint8_t> right;
  std::vector<std::uint8_t> below;
  terminal.pushProbe([&] {
    // The box covers (20, 8) to (60, 17) and its shadow lies two columns right and one row down:
    // columns 60 and 61 are dark, 62 is plain desktop.
    right = app.screen().attributes(60, 9, 3);
    below = app.screen().attributes(21, 17, 3);
  });
  MessageBox("text", mfInformation | mfOKButton);
  EXPECT_EQ(right, (std::vector<std::uint8_t>{shadowAttribute, shadowAttribute, 0x71}));
  EXPECT_EQ(below, (std::vector<std::uint8_t>{0x71, shadowAttribute, shadowAttribute}));
}

}  // namespace
}  // namespace tui::test
