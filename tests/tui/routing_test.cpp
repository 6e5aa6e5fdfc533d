// Event routing: the menu bar and the status line see keys before the
// focused window; commands go down the focused chain; broadcasts reach every
// subview; mouse events go to the front-most view under the mouse.

#include <gtest/gtest.h>

#include "tests/tui/test_app.h"
#include "tui/window.h"

namespace tui::test {
namespace {

struct Fixture {
  MemoryTerminal terminal{80, 25};
  TestApp app{terminal};
  std::vector<std::string> log;

  // A window on the desktop holding a recorder that uses up keys and clicks.
  TWindow* addWindow(const std::string& name, TRect bounds) {
    auto* window = new TWindow(bounds, name, wnNoNumber);
    auto* recorder = new Recorder(TRect(1, 1, bounds.width() - 1, bounds.height() - 1), name, log, true);
    recorder->options |= ofSelectable;
    window->Insert(recorder);
    app.deskTop()->Insert(window);
    return window;
  }
};

TEST(Routing, BoundKeysIssueTheirCommandBeforeTheFocusedViewSeesThem) {
  Fixture f;
  f.addWindow("front", TRect(0, 0, 30, 10));
  f.terminal.pushKey(kbF9);   // menu bar key
  f.terminal.pushKey(kbF4);   // status line key
  f.terminal.pushKey(kbCtrlF4);  // status entry without text
  f.terminal.pushChar(U'x');  // bound nowhere: the focused view gets it
  f.terminal.pushProbe([] { TView::DisableCommands(TCommandSet{cmAlpha, cmGamma}); });
  f.terminal.pushKey(kbF9);  // bound but disabled: nobody gets it
  f.terminal.pushKey(kbF4);
  f.app.Run();
  EXPECT_EQ(f.app.commands, (std::vector<std::uint16_t>{cmAlpha, cmGamma, cmBeta}));
  EXPECT_EQ(f.log, (std::vector<std::string>{"front:command", "front:command", "front:command", "front:key"}));
}

TEST(Routing, CommandsGoToTheFocusedWindowOnly) {
  Fixture f;
  f.addWindow("back", TRect(0, 0, 30, 10));
  f.addWindow("front", TRect(5, 5, 35, 15));
  f.terminal.push(makeMessageEvent(evCommand, 300));
  f.app.Run();
  EXPECT_EQ(f.log, (std::vector<std::string>{"front:command"}));
  EXPECT_EQ(f.app.commands, (std::vector<std::uint16_t>{300}));
}

TEST(Routing, BroadcastsReachEverySubview) {
  Fixture f;
  f.addWindow("back", TRect(0, 0, 30, 10));
  f.addWindow("front", TRect(5, 5, 35, 15));
  f.terminal.push(makeMessageEvent(evBroadcast, 301));
  f.app.Run();
  EXPECT_EQ(f.log, (std::vector<std::string>{"back:broadcast", "front:broadcast"}));
}

TEST(Routing, MouseGoesToTheFrontMostViewUnderIt) {
  Fixture f;
  TWindow* back = f.addWindow("back", TRect(0, 0, 30, 10));
  f.addWindow("front", TRect(5, 5, 35, 15));
  // (10, 7) on screen is (10, 6) on the desktop: inside both windows.
  f.terminal.push(makeMouseEvent(evMouseDown, TPoint{10, 7}));
  f.terminal.push(makeMouseEvent(evMouseUp, TPoint{10, 7}));
  // (2, 3) is inside the back window only: the click selects it and is used up.
  f.terminal.push(makeMouseEvent(evMouseDown, TPoint{2, 3}));
  f.terminal.push(makeMouseEvent(evMouseUp, TPoint{2, 3}));
  f.app.Run();
  EXPECT_EQ(f.log, (std::vector<std::string>{"front:mouse"}));
  EXPECT_EQ(f.app.deskTop()->current(), back);
  EXPECT_EQ(f.app.deskTop()->first(), back);
}

}  // namespace
}  // namespace tui::test
