// Buttons as a calculator-style dialog uses them: broadcast buttons that
// never take the focus, a first click that both activates and presses.

#include <gtest/gtest.h>

#include "tests/tui/test_app.h"
#include "tui/button.h"
#include "tui/dialog.h"
#include "tui/window.h"

namespace tui::test {
namespace {

// Feeds scripted mouse and key events to dialogs with TButton controls and checks what the buttons
// send, who keeps the focus and what is drawn. Pad builds a dialog with two broadcast buttons and
// a Display; a press travels as a cmPad broadcast to the Display, which notes the sender's title
// in the shared log. Pad leaves the dialog off the desktop, so a test inserts it first, queues its
// events and then calls Run. The last test builds its own dialog, because it needs a button that
// issues a command.
constexpr std::uint16_t cmPad = 100;

// The only selectable view: takes every key, records the pad broadcasts.
class Display : public TView {
 public:
  Display(const TRect& bounds, std::vector<std::string>& log) : TView(bounds), log_(log) {
    options |= ofSelectable;
    // Without evBroadcast in the mask the button presses would never get as far as the log.
    eventMask = evKeyDown | evBroadcast;
  }
  void HandleEvent(TEvent& event) override {
    TView::HandleEvent(event);
    if (event.what == evKeyDown) {
      log_.push_back("key");
      ClearEvent(event);
    } else if (event.what == evBroadcast && event.message.command == cmPad) {
      // The cast relies on a pressed button passing itself as infoPtr; within these tests cmPad
      // comes from TButton objects alone.
      log_.push_back(static_cast<TButton*>(event.message.infoPtr)->title());
      ClearEvent(event);
    }
  }

 private:
  std::vector<std::string>& log_;
};

struct Pad {
  // Must stay ahead of app: members are built in declaration order, and app is constructed from
  // the terminal.
  MemoryTerminal terminal{80, 25};
  TestApp app{terminal};
  std::vector<std::string> log;
  TDialog* dialog = nullptr;
  Display* display = nullptr;

  Pad() {
    dialog = new TDialog(TRect(5, 3, 29, 18), "Pad");
    dialog->options |= ofFirstClick;
    const char* titles[] = {"7", "←"};
    for (int i = 0; i < 2; ++i) {
      // The buttons touch: columns 2 to 7 for i = 0 and 7 to 12 for i = 1.
      auto* b = new TButton(TRect(5 * i + 2, 4, 5 * i + 7, 6), titles[i], cmPad, bfBroadcast);
      b->options &= static_cast<std::uint16_t>(~ofSelectable);
      dialog->Insert(b);
    }
    display = new Display(TRect(3, 2, 21, 3), log);
    dialog->Insert(display);
  }
};

TEST(Button, BroadcastButtonsCarryThemselvesAndNeverTakeTheFocus) {
  Pad p;
  p.app.deskTop()->Insert(p.dialog);
  // The first button's face is at (2, 4) to (6, 5) in the dialog: (7, 8) on the screen.
  p.terminal.push(makeMouseEvent(evMouseDown, TPoint{8, 8}));
  p.terminal.push(makeMouseEvent(evMouseUp, TPoint{8, 8}));
  p.terminal.push(makeMouseEvent(evMouseDown, TPoint{13, 8}));
  p.terminal.push(makeMouseEvent(evMouseUp, TPoint{13, 8}));
  p.terminal.pushChar(U'7');
  p.app.Run();
  EXPECT_EQ(p.log, (std::vector<std::string>{"7", "←", "key"}));
  EXPECT_EQ(p.dialog->current(), p.display);
  EXPECT_TRUE(p.app.commands.empty());
}

TEST(Button, FirstClickOnAnInactiveDialogActivatesAndPresses) {
  Pad p;
  p.app.deskTop()->Insert(p.dialog);
  auto* other = new TWindow(TRect(30, 0, 60, 10), "Other", 1);
  p.app.deskTop()->Insert(other);
  // If the other window were not in front, the click below would prove nothing about activation.
  ASSERT_EQ(p.app.deskTop()->current(), other);
  p.terminal.push(makeMouseEvent(evMouseDown, TPoint{8, 8}));
  p.terminal.push(makeMouseEvent(evMouseUp, TPoint{8, 8}));
  p.app.Run();
  EXPECT_EQ(p.app.deskTop()->current(), p.dialog);
  EXPECT_EQ(p.log, (std::vector<std::string>{"7"}));
}

TEST(Button, DrawsTitleShadowAndControlCharacterPictures) {
  Pad p;
  p.app.deskTop()->Insert(p.dialog);
  std::vector<std::string> rows;
  p.terminal.pushProbe([&] { rows = {p.app.screen().text(7, 8, 10), p.app.screen().text(7, 9, 10)}; });
  p.app.Run();
  EXPECT_EQ(rows, (std::vector<std::string>{" 7  ▄ ←  ▄", " ▀▀▀▀ ▀▀▀▀"}));
}

TEST(Button, NormalButtonsIssueCommandsAndFollowTheirCommand) {
  MemoryTerminal terminal(80, 25);
  TestApp app(terminal);
  auto* dialog = new TDialog(TRect(0, 0, 30, 8), "D");
  auto* button = new TButton(TRect(2, 2, 12, 4), "~G~o", cmGamma, bfNormal);
  dialog->Insert(button);
  app.deskTop()->Insert(dialog);
  TView::DisableCommand(cmGamma);
  terminal.pushKey(altCode(U'g'));
  app.Run();
  EXPECT_TRUE(button->GetState(sfDisabled));
  EXPECT_TRUE(app.commands.empty());
  TView::EnableCommand(cmGamma);
  // The same key as before; a single command at the end shows that the first press was dropped,
  // not kept for later.
  terminal.pushKey(altCode(U'g'));
  app.Run();
  EXPECT_FALSE(button->GetState(sfDisabled));
  EXPECT_EQ(app.commands, (std::vector<std::uint16_t>{cmGamma}));
}

}  // namespace
}  // namespace tui::test
