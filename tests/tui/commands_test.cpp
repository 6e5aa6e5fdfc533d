// Enabling and disabling commands acts on the menus and the status line at
// once: disabled entries are dimmed and nothing chooses them.

#include <gtest/gtest.h>

#include "tests/tui/test_app.h"

namespace tui::test {
namespace {

// Attributes of the application palette used by menus and the status line.
constexpr std::uint8_t menuNormal = 0x70;
constexpr std::uint8_t menuDisabled = 0x78;
constexpr std::uint8_t menuHot = 0x74;
// A highlighted item that is disabled has an attribute of its own, so the highlight stays visible
// while passing over it.
constexpr std::uint8_t menuSelectedDisabled = 0x28;

TEST(Commands, DisabledItemsAreDimmedAndCannotBeChosen) {
  struct Way {
    const char* name;
    std::vector<TEvent> events;
  };
  // Beta (F8) is the third row of the "~T~est" box; each way tries to choose it.
  const Way ways[] = {
      {"its key", {makeKeyEvent(kbF8)}},
      {"the status entry's key", {makeKeyEvent(kbCtrlF4)}},
      {"its hot letter",
       {makeKeyEvent(altCode(U't')), makeCharEvent(U'b'), makeKeyEvent(kbEsc),
        makeKeyEvent(kbEsc)}},
      {"Enter on it",
       {makeKeyEvent(altCode(U't')), makeKeyEvent(kbDown), makeKeyEvent(kbEnter),
        makeKeyEvent(kbEsc), makeKeyEvent(kbEsc)}},
      {"the mouse",
       {makeMouseEvent(evMouseDown, TPoint{2, 0}), makeMouseEvent(evMouseUp, TPoint{2, 0}),
        makeMouseEvent(evMouseDown, TPoint{4, 4}), makeMouseEvent(evMouseUp, TPoint{4, 4}),
        makeKeyEvent(kbEsc)}},
  };
  for (const Way& way : ways) {
    MemoryTerminal terminal(40, 12);
    TestApp app(terminal);
    TView::DisableCommand(cmBeta);
    for (const TEvent& e : way.events) terminal.push(e);
    app.Run();
    EXPECT_TRUE(app.commands.empty()) << way.name;
  }
}

TEST(Commands, DisabledItemsAreShownDimmedAndEnablingRestoresBoth) {
  MemoryTerminal terminal(40, 12);
  TestApp app(terminal);
  TView::DisableCommands(TCommandSet{cmBeta, cmGamma});
  std::vector<std::uint8_t> statusAttrs;
  std::vector<std::uint8_t> boxAttrs;
  std::string boxText;
  terminal.pushKey(altCode(U't'));
  terminal.pushKey(kbDown);  // Beta highlighted, though disabled
  terminal.pushProbe([&] {
    boxText = app.screen().text(1, 2, 11) + "|" + app.screen().text(1, 3, 11) + "|" +
              app.screen().text(1, 4, 11);
    boxAttrs = app.screen().attributes(2, 4, 6);
    statusAttrs = app.screen().attributes(0, 11, 4);
  });
  terminal.pushKey(kbEsc);
  terminal.pushKey(kbEsc);
  app.Run();
  EXPECT_EQ(boxText, "│ Alpha  F9|├──────────|│ Beta   F8");
  EXPECT_EQ(boxAttrs, std::vector<std::uint8_t>(6, menuSelectedDisabled));
  EXPECT_EQ(statusAttrs, std::vector<std::uint8_t>(4, menuDisabled));

  TView::EnableCommands(TCommandSet{cmBeta, cmGamma});
  terminal.pushKey(kbF4);
  terminal.pushKey(kbF8);
  terminal.pushProbe([&] { statusAttrs = app.screen().attributes(0, 11, 4); });
  app.Run();
  EXPECT_EQ(app.commands, (std::vector<std::uint16_t>{cmGamma, cmBeta}));
  EXPECT_EQ(statusAttrs, (std::vector<std::uint8_t>{menuNormal, menuHot, menuHot, menuNormal}));
}

TEST(Commands, EnabledItemsAreChosenEveryWay) {
  struct Way {
    const char* name;
    std::vector<TEvent> events;
    std::uint16_t command;
  };
  const Way ways[] = {
      {"hot letter in the open box", {makeKeyEvent(altCode(U't')), makeCharEvent(U'a')}, cmAlpha},
      {"Enter on the highlighted item",
       {makeKeyEvent(kbF10), makeKeyEvent(kbEnter), makeKeyEvent(kbDown), makeKeyEvent(kbEnter)},
       cmBeta},
      {"right arrow to the next menu",
       {makeKeyEvent(altCode(U't')), makeKeyEvent(kbRight), makeKeyEvent(kbEnter)},
       cmGamma},
      {"mouse on the bar, then on the item",
       {makeMouseEvent(evMouseDown, TPoint{2, 0}), makeMouseEvent(evMouseUp, TPoint{2, 0}),
        makeMouseEvent(evMouseDown, TPoint{4, 2}), makeMouseEvent(evMouseUp, TPoint{4, 2})},
       cmAlpha},
      {"status entry clicked",
       {makeMouseEvent(evMouseDown, TPoint{2, 11}), makeMouseEvent(evMouseUp, TPoint{2, 11})},
       cmGamma},
  };
  for (const Way& way : ways) {
    MemoryTerminal terminal(40, 12);
    TestApp app(terminal);
    for (const TEvent& e : way.events) terminal.push(e);
    app.Run();
    EXPECT_EQ(app.commands, (std::vector<std::uint16_t>{way.command})) << way.name;
  }
}

TEST(Commands, OneEscClosesTheBoxAndTheBar) {
  // Opened with Alt and its letter, or from the bar with F10 and Down.
  const std::vector<std::vector<TEvent>> ways = {
      {makeKeyEvent(altCode(U't'))},
      {makeMessageEvent(evCommand, cmMenu), makeKeyEvent(kbDown)},
  };
  for (const std::vector<TEvent>& way : ways) {
    MemoryTerminal terminal(40, 12);
    TestApp app(terminal);
    bool boxOpen = false;
    int barInUse = -2;
    for (const TEvent& e : way) terminal.push(e);
    terminal.pushProbe([&] { boxOpen = app.menuBar()->box() != nullptr; });
    terminal.pushKey(kbEsc);
    terminal.pushProbe([&] { barInUse = app.menuBar()->current(); });
    app.Run();
    EXPECT_TRUE(boxOpen);
    EXPECT_EQ(barInUse, -1) << "the bar is still in use after one Esc";
    EXPECT_TRUE(app.commands.empty());
  }
}

TEST(Commands, AStatusKeyEndsAnOpenMenuAndRunsAfterwards) {
  MemoryTerminal terminal(40, 12);
  TestApp app(terminal);
  bool boxOpen = false;
  terminal.pushKey(altCode(U't'));
  // Sampled in the middle of the script, before F4 arrives; after Run the box is gone and could
  // not show that the menu had been open.
  terminal.pushProbe([&] { boxOpen = app.menuBar()->box() != nullptr; });
  terminal.pushKey(kbF4);
  app.Run();
  EXPECT_TRUE(boxOpen);
  EXPECT_EQ(app.menuBar()->box(), nullptr);
  EXPECT_EQ(app.commands, (std::vector<std::uint16_t>{cmGamma}));
}

}  // namespace
}  // namespace tui::test
