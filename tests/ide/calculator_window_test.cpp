// The calculator window on a memory screen: its layout, the keyboard, the
// mouse, several windows at once, and the keys that stay with the menus.

#include "ide/calculator_window.h"

#include <gtest/gtest.h>

#include "ide/ide_application.h"
#include "tui/desktop.h"
#include "tui/memory_terminal.h"

namespace quarnel {
namespace {

using namespace tui;

// Screen position of the calculator window's top left corner when it is
// created: (5, 3) on the desktop, which starts below the menu bar.
constexpr TPoint windowCorner{5, 4};

// The screen cell of button i (grid order) of a window whose corner is at
// `corner`: where its one-character title stands.
TPoint buttonCell(int i, TPoint corner = windowCorner) {
  return {corner.x + 5 * (i % 4) + 3, corner.y + 2 * (i / 4) + 4};
}

void click(MemoryTerminal& terminal, TPoint where) {
  terminal.push(makeMouseEvent(evMouseDown, where));
  terminal.push(makeMouseEvent(evMouseUp, where));
}

void typeText(MemoryTerminal& terminal, const std::string& keys) {
  for (char c : keys) terminal.pushChar(static_cast<unsigned char>(c));
}

// An environment past its about box.
struct Ide {
  explicit Ide(int width = 80, int height = 25) : terminal(width, height) {
    terminal.pushKey(kbEnter);
    app = std::make_unique<IdeApplication>(terminal);
  }
  void openCalculator() { terminal.push(makeMessageEvent(evCommand, cmShowCalculator)); }
  /// The display row of the calculator whose corner is at `corner`.
  std::string display(TPoint corner = windowCorner) { return app->screen().text(corner.x + 3, corner.y + 2, 18); }

  MemoryTerminal terminal;
  std::unique_ptr<IdeApplication> app;
};

TEST(CalculatorWindow, HasItsBoundsTitleButtonsAndDisplay) {
  Ide ide;
  ide.openCalculator();
  std::vector<std::string> rows;
  ide.terminal.pushProbe([&] {
    for (int y = 0; y < 15; ++y) rows.push_back(ide.app->screen().text(windowCorner.x, windowCorner.y + y, 24));
  });
  ide.app->Run();
  ASSERT_EQ(rows.size(), 15u);
  EXPECT_EQ(rows[0], "╔═[■]═ Calculator ═════╗");
  EXPECT_EQ(rows[5], "║  ▀▀▀▀ ▀▀▀▀ ▀▀▀▀ ▀▀▀▀ ║");
  EXPECT_EQ(rows[14], "╚══════════════════════╝");
  EXPECT_EQ(ide.display(), "                0 ");
  // The button titles, one per button, in the grid's order.
  const char* const titles[5][4] = {
      {"C", "←", "%", "±"}, {"7", "8", "9", "/"}, {"4", "5", "6", "*"}, {"1", "2", "3", "-"}, {"0", ".", "=", "+"}};
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < 4; ++c) {
      const TPoint at = buttonCell(4 * r + c);
      EXPECT_EQ(ide.app->screen().text(at.x, at.y, 1), titles[r][c]) << r << "," << c;
    }
  }
}

TEST(CalculatorWindow, TheKeyboardDrivesTheDisplay) {
  Ide ide;
  ide.openCalculator();
  std::vector<std::string> shown;
  typeText(ide.terminal, "12+3=");
  ide.terminal.pushProbe([&] { shown.push_back(ide.display()); });
  typeText(ide.terminal, "+4\r");
  ide.terminal.pushProbe([&] { shown.push_back(ide.display()); });
  typeText(ide.terminal, "56");
  ide.terminal.pushKey(kbEsc);  // backspace, not close
  ide.terminal.pushProbe([&] { shown.push_back(ide.display()); });
  typeText(ide.terminal, "7/0=");
  ide.terminal.pushProbe([&] { shown.push_back(ide.display()); });
  typeText(ide.terminal, "5c");
  ide.terminal.pushProbe([&] { shown.push_back(ide.display()); });
  ide.app->Run();
  EXPECT_EQ(shown, (std::vector<std::string>{
                       "               15 ",
                       "               19 ",
                       "                5 ",
                       "            Error ",
                       "                0 ",
                   }));
}

TEST(CalculatorWindow, ButtonsArePressedWithTheMouseAndNeverTakeTheFocus) {
  Ide ide;
  ide.openCalculator();
  for (int i : {12, 3, 19, 13, 18}) click(ide.terminal, buttonCell(i));  // 1 ± + 2 =
  std::string shown;
  ide.terminal.pushProbe([&] { shown = ide.display(); });
  ide.app->Run();
  EXPECT_EQ(shown, "                1 ");  // -1 + 2
  auto* window = dynamic_cast<CalculatorWindow*>(ide.app->deskTop()->current());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->current(), window->display());
}

TEST(CalculatorWindow, EachWindowKeepsItsOwnStateAndAClickActivatesAndPresses) {
  Ide ide;
  ide.openCalculator();
  // Move the first one aside with Ctrl-F5 and the arrow keys.
  ide.terminal.pushKey(kbCtrlF5);
  for (int i = 0; i < 30; ++i) ide.terminal.pushKey(kbRight);
  ide.terminal.pushKey(kbEnter);
  ide.openCalculator();
  typeText(ide.terminal, "42");
  const TPoint movedCorner{windowCorner.x + 30, windowCorner.y};
  click(ide.terminal, buttonCell(5, movedCorner));  // "8" on the inactive one
  click(ide.terminal, buttonCell(6, movedCorner));  // "9"
  std::string first;
  std::string second;
  ide.terminal.pushProbe([&] {
    first = ide.display(movedCorner);
    second = ide.display();
  });
  ide.app->Run();
  EXPECT_EQ(first, "               89 ");
  EXPECT_EQ(second, "               42 ");
  EXPECT_EQ(ide.app->windowCount(), 0);
}

TEST(CalculatorWindow, MenuKeysStillWorkWhileACalculatorIsActive) {
  Ide ide;
  ide.openCalculator();
  std::string boxTitle;
  ide.terminal.pushKey(kbF7);
  ide.terminal.pushProbe([&] { boxTitle = ide.app->screen().text(14, 7, 52); });
  ide.terminal.pushKey(kbEnter);
  typeText(ide.terminal, "5");
  ide.terminal.pushKey(kbAltF3);
  ide.app->Run();
  EXPECT_NE(boxTitle.find("Information"), std::string::npos) << boxTitle;
  EXPECT_EQ(ide.app->deskTop()->current(), nullptr);
}

}  // namespace
}  // namespace quarnel
