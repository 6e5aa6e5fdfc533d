// Message boxes that ask: Yes, No and Cancel answered by keys and mouse.

#include <gtest/gtest.h>

#include "tests/tui/test_app.h"
#include "tui/message_box.h"

namespace tui::test {
namespace {

TEST(MessageBoxAsk, AnswersByKey) {
  struct Case {
    const char* what;
    std::uint16_t options;
    std::vector<TEvent> keys;
    std::uint16_t result;
  };
  const std::uint16_t ask = mfConfirmation | mfYesNoCancel;
  // The hot letters work in either case and without Alt. Tab moves from Yes to No and then to
  // Cancel. "c" answers nothing, so that case needs Esc to end the box. Esc gives cmCancel even
  // when the box has no such button, so a caller that offers only Yes and No must still expect it.
  const Case cases[] = {
      {"y", ask, {makeCharEvent(U'y')}, cmYes},
      {"Y", ask, {makeCharEvent(U'Y')}, cmYes},
      {"n", ask, {makeCharEvent(U'n')}, cmNo},
      {"Alt-N", ask, {makeKeyEvent(altCode(U'n'))}, cmNo},
      {"Enter takes the first button", ask, {makeKeyEvent(kbEnter)}, cmYes},
      {"Tab then Enter takes the focused button",
       ask,
       {makeKeyEvent(kbTab), makeKeyEvent(kbEnter)},
       cmNo},
      {"Tab twice then Space",
       ask,
       {makeKeyEvent(kbTab), makeKeyEvent(kbTab), makeCharEvent(U' ')},
       cmCancel},
      {"Esc", ask, {makeKeyEvent(kbEsc)}, cmCancel},
      {"Cancel has no hot letter", ask, {makeCharEvent(U'c'), makeKeyEvent(kbEsc)}, cmCancel},
      {"Esc without a Cancel button",
       mfConfirmation | mfYesButton | mfNoButton,
       {makeKeyEvent(kbEsc)},
       cmCancel},
      {"No alone", mfWarning | mfNoButton, {makeKeyEvent(kbEnter)}, cmNo},
  };
  for (const Case& c : cases) {
    MemoryTerminal terminal(80, 25);
    TestApp app(terminal);
    // The keys are queued beforehand because MessageBox() returns only when the box has been
    // answered.
    for (const TEvent& e : c.keys) terminal.push(e);
    EXPECT_EQ(MessageBox("Save?", c.options), c.result) << c.what;
  }
}

TEST(MessageBoxAsk, AnswersByMouse) {
  // The default box spans columns 20 to 59, rows 8 to 16; its buttons are
  // on row 14 at columns 23, 35 and 47.
  const std::pair<int, std::uint16_t> cases[] = {{25, cmYes}, {37, cmNo}, {49, cmCancel}};
  // Each column lies two to the right of where its button begins: 25 for the one at 23, 37 for 35
  // and 49 for 47.
  for (auto [x, result] : cases) {
    MemoryTerminal terminal(80, 25);
    TestApp app(terminal);
    // A click is a press and a release at the same place. The positions are those of the screen,
    // as the box does not exist yet when they are queued.
    terminal.push(makeMouseEvent(evMouseDown, TPoint{x, 14}));
    terminal.push(makeMouseEvent(evMouseUp, TPoint{x, 14}));
    EXPECT_EQ(MessageBox("Save?", mfConfirmation | mfYesNoCancel), result) << x;
  }
}

TEST(MessageBoxAsk, ShowsTheQuestionAndThePlatformButtons) {
  MemoryTerminal terminal(80, 25);
  TestApp app(terminal);
  std::vector<std::string> rows;
  // Runs while the box is open and copies its nine rows; once MessageBox() has returned, the box
  // is no longer there to be read.
  terminal.pushProbe([&] {
    for (int y = 8; y <= 16; ++y) rows.push_back(app.screen().text(20, y, 40));
  });
  // The result is not used, since this test is about what the box shows. The question is drawn
  // centred, and the "Confirm" in the frame comes from mfConfirmation.
  MessageBox("PROG.ASM has been modified. Save?", mfConfirmation | mfYesNoCancel);
  EXPECT_EQ(rows, (std::vector<std::string>{
                      "╔═[■]══════════ Confirm ═══════════════╗",
                      "║                                      ║",
                      "║  PROG.ASM has been modified. Save?   ║",
                      "║                                      ║",
                      "║                                      ║",
                      "║                                      ║",
                      "║     Yes   ▄     No    ▄   Cancel  ▄  ║",
                      "║   ▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀  ║",
                      "╚══════════════════════════════════════╝",
                  }));
}

}  // namespace
}  // namespace tui::test
