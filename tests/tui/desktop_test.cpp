// The desktop: tile and cascade geometry, window switching, zoom, keyboard
// move and resize, close, hide and show.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/tui/test_app.h"
#include "tui/window.h"

namespace tui::test {
namespace {

// Checks how the desktop arranges, switches, moves and closes windows, and how the application
// hands the terminal to a shell. The geometry tests call tileRects and cascadeRects directly; the
// window tests build a Desk, queue commands, keys or mouse events, call Run and then compare
// bounds or front-to-back order. Bounds are compared as text of the form (a.x,a.y)-(b.x,b.y),
// where b lies just outside the rectangle. The shell tests need no windows and choose the program
// through the COMSPEC environment variable.
std::string rectText(const TRect& r) {
  return "(" + std::to_string(r.a.x) + "," + std::to_string(r.a.y) + ")-(" + std::to_string(r.b.x) + "," +
         std::to_string(r.b.y) + ")";
}

std::vector<std::string> rectTexts(const std::vector<TRect>& rects) {
  std::vector<std::string> out;
  for (const TRect& r : rects) out.push_back(rectText(r));
  return out;
}

TEST(TileGeometry, ColumnsByColumnsShortColumnsFirst) {
  struct Case {
    int n;
    std::vector<std::string> cells;
  };
  const TRect area(0, 0, 80, 23);
  // Seven windows make three columns of 2, 2 and 3, the extra one going to the last column.
  // Borders are rounded down from the whole width, not added up from cell widths: 80 / 3 gives 26
  // and 160 / 3 gives 53, so the columns are 26, 27 and 27 wide and leave no gap at the right
  // edge.
  const Case cases[] = {
      {1, {"(0,0)-(80,23)"}},
      {2, {"(0,0)-(40,23)", "(40,0)-(80,23)"}},
      {3, {"(0,0)-(40,23)", "(40,0)-(80,11)", "(40,11)-(80,23)"}},
      {4, {"(0,0)-(40,11)", "(0,11)-(40,23)", "(40,0)-(80,11)", "(40,11)-(80,23)"}},
      {5, {"(0,0)-(26,23)", "(26,0)-(53,11)", "(26,11)-(53,23)", "(53,0)-(80,11)", "(53,11)-(80,23)"}},
      {7, {"(0,0)-(26,11)", "(0,11)-(26,23)", "(26,0)-(53,11)", "(26,11)-(53,23)", "(53,0)-(80,7)",
           "(53,7)-(80,15)", "(53,15)-(80,23)"}},
  };
  for (const Case& c : cases) EXPECT_EQ(rectTexts(tileRects(area, c.n)), c.cells) << c.n;
  EXPECT_TRUE(tileRects(area, 0).empty());
}

TEST(CascadeGeometry, EachWindowOneStepFurtherIn) {
  // Only the top left corner moves in; the bottom right corner stays at that of the area for each
  // window.
  EXPECT_EQ(rectTexts(cascadeRects(TRect(0, 0, 80, 23), 3)),
            (std::vector<std::string>{"(0,0)-(80,23)", "(1,1)-(80,23)", "(2,2)-(80,23)"}));
}

// The windows vector keeps the order of creation, so windows[0] is W1 wherever it stands on the
// desktop; zOrder gives the present order, front first.
struct Desk {
  MemoryTerminal terminal{80, 25};
  TestApp app{terminal};
  std::vector<TWindow*> windows;

  // Windows 1 to n, each inserted in front of the previous one.
  explicit Desk(int n) {
    for (int i = 1; i <= n; ++i) {
      // W1 is at (1,1)-(31,11), and each later window is one cell further right and down, so they
      // overlap and keep distinct bounds.
      auto* w = new TWindow(TRect(i, i, 30 + i, 10 + i), "W" + std::to_string(i), static_cast<short>(i));
      // Without this flag the tile and cascade commands would pass the window over.
      w->options |= ofTileable;
      app.deskTop()->Insert(w);
      windows.push_back(w);
    }
  }
  TDesktop& desk() { return *app.deskTop(); }
  std::vector<std::string> zOrder() {
    std::vector<std::string> names;
    // The cast holds because the views marked tileable here are the TWindow objects made by the
    // constructor.
    for (TView* v : desk().TileableViews()) names.push_back(static_cast<TWindow*>(v)->title());
    return names;
  }
};

TEST(Desktop, TileAndCascadeCommandsArrangeTheVisibleWindows) {
  Desk d(3);
  d.windows[1]->Hide();
  d.terminal.push(makeMessageEvent(evCommand, cmTile));
  d.app.Run();
  // Front to back: W3 takes the first cell, W1 the second; W2 is hidden.
  EXPECT_EQ(rectText(d.windows[2]->GetBounds()), "(0,0)-(40,23)");
  EXPECT_EQ(rectText(d.windows[0]->GetBounds()), "(40,0)-(80,23)");
  // The hidden window keeps the bounds it was created with.
  EXPECT_EQ(rectText(d.windows[1]->GetBounds()), "(2,2)-(32,12)");
  d.terminal.push(makeMessageEvent(evCommand, cmCascade));
  d.app.Run();
  // Cascading counts from the back: W1, the rearmost, gets the full area and W3 in front is one
  // step in, so W1's top line stays visible.
  EXPECT_EQ(rectText(d.windows[0]->GetBounds()), "(0,0)-(80,23)");
  EXPECT_EQ(rectText(d.windows[2]->GetBounds()), "(1,1)-(80,23)");
}

TEST(Desktop, NextPreviousAndAltNumber) {
  Desk d(3);
  EXPECT_EQ(d.zOrder(), (std::vector<std::string>{"W3", "W2", "W1"}));
  // Next sends the front window to the back, which leaves W2 on top.
  d.terminal.push(makeMessageEvent(evCommand, cmNext));
  d.app.Run();
  EXPECT_EQ(d.zOrder(), (std::vector<std::string>{"W2", "W1", "W3"}));
  EXPECT_EQ(d.desk().current(), d.windows[1]);
  // Previous fetches the rearmost window, W3, to the front and so undoes the step before.
  d.terminal.push(makeMessageEvent(evCommand, cmPrev));
  d.app.Run();
  EXPECT_EQ(d.zOrder(), (std::vector<std::string>{"W3", "W2", "W1"}));
  d.terminal.pushKey(kbAlt1);
  d.app.Run();
  // Only W1 is lifted out; the others keep their order.
  EXPECT_EQ(d.zOrder(), (std::vector<std::string>{"W1", "W3", "W2"}));
  EXPECT_EQ(d.desk().current(), d.windows[0]);
  EXPECT_TRUE(d.windows[0]->GetState(sfFocused));
  EXPECT_FALSE(d.windows[2]->GetState(sfFocused));
}

TEST(Desktop, ZoomAndBack) {
  Desk d(1);
  d.terminal.push(makeMessageEvent(evCommand, cmZoom));
  d.app.Run();
  EXPECT_EQ(rectText(d.windows[0]->GetBounds()), "(0,0)-(80,23)");
  EXPECT_TRUE(d.windows[0]->isZoomed());
  d.terminal.push(makeMessageEvent(evCommand, cmZoom));
  d.app.Run();
  EXPECT_EQ(rectText(d.windows[0]->GetBounds()), "(1,1)-(31,11)");
}

TEST(Desktop, KeyboardMoveAndResize) {
  Desk d(1);
  // The command starts a mode that takes the keys after it until Enter or Esc. From (1,1)-(31,11),
  // two Rights and a Down give (3,2)-(33,12); the shifted Left and Up then pull in only the lower
  // right corner, to (32,11).
  d.terminal.push(makeMessageEvent(evCommand, cmResize));
  d.terminal.pushKey(kbRight);
  d.terminal.pushKey(kbRight);
  d.terminal.pushKey(kbDown);
  d.terminal.pushKey(kbLeft, kbShift);  // Shift+arrows resize
  d.terminal.pushKey(kbUp, kbShift);
  d.terminal.pushKey(kbEnter);
  d.app.Run();
  EXPECT_EQ(rectText(d.windows[0]->GetBounds()), "(3,2)-(32,11)");
  d.terminal.push(makeMessageEvent(evCommand, cmResize));
  d.terminal.pushKey(kbPgUp);
  d.terminal.pushKey(kbEsc);  // Esc puts it back
  d.app.Run();
  EXPECT_EQ(rectText(d.windows[0]->GetBounds()), "(3,2)-(32,11)");
  d.terminal.push(makeMessageEvent(evCommand, cmResize));
  for (int i = 0; i < 30; ++i) d.terminal.pushKey(kbLeft, kbShift);  // no smaller than 16 by 6
  d.terminal.pushKey(kbEnter);
  d.app.Run();
  // The width stops at 16, so the right edge is 3 + 16 = 19; the height was not touched.
  EXPECT_EQ(rectText(d.windows[0]->GetBounds()), "(3,2)-(19,11)");
}

TEST(Desktop, MouseMovesByTheTitleAndResizesByTheCorner) {
  Desk d(1);
  // The window is at (1, 1) on the desktop: (1, 2) on the screen.
  d.terminal.push(makeMouseEvent(evMouseDown, TPoint{10, 2}));
  // The drag covers (4, 3), so the window goes from (1,1)-(31,11) to (5,4)-(35,14). Its last cell
  // is then at (34, 14) on the screen, where the next press takes hold; that drag adds (6, 2) to
  // the corner.
  d.terminal.push(makeMouseEvent(evMouseMove, TPoint{14, 5}));
  d.terminal.push(makeMouseEvent(evMouseUp, TPoint{14, 5}));
  d.terminal.push(makeMouseEvent(evMouseDown, TPoint{34, 14}));  // bottom right corner
  d.terminal.push(makeMouseEvent(evMouseMove, TPoint{40, 16}));
  d.terminal.push(makeMouseEvent(evMouseUp, TPoint{40, 16}));
  d.app.Run();
  EXPECT_EQ(rectText(d.windows[0]->GetBounds()), "(5,4)-(41,16)");
}

TEST(Desktop, CloseRemovesTheWindowAndTheWindowCommandsFollowTheFocus) {
  Desk d(2);
  d.terminal.push(makeMessageEvent(evCommand, cmClose));
  d.app.Run();
  EXPECT_EQ(d.zOrder(), (std::vector<std::string>{"W1"}));
  EXPECT_EQ(d.desk().current(), d.windows[0]);
  // Still enabled, because W1 took over the focus from the closed window.
  EXPECT_TRUE(TView::CommandEnabled(cmClose));
  // Hiding the last window leaves no current one, and the window commands go off with it.
  d.windows[0]->Hide();
  EXPECT_EQ(d.desk().current(), nullptr);
  EXPECT_FALSE(TView::CommandEnabled(cmClose));
  EXPECT_FALSE(TView::CommandEnabled(cmZoom));
  d.windows[0]->Select();
  d.windows[0]->Show();
  EXPECT_EQ(d.desk().current(), d.windows[0]);
  EXPECT_TRUE(TView::CommandEnabled(cmZoom));
}

TEST(Desktop, FrameShowsTitleNumberAndIcons) {
  Desk d(2);
  std::vector<std::string> frames;
  // W2 starts one row below W1, so W1's top line is fully visible. The bottom line of W2 is
  // desktop row 11, screen row 12.
  d.terminal.pushProbe([&] {
    frames = {d.app.screen().text(1, 2, 30), d.app.screen().text(2, 3, 30), d.app.screen().text(2, 12, 30)};
  });
  d.app.Run();
  // W1 behind (single lines, no icons), W2 in front (double lines, icons, resize corner).
  EXPECT_EQ(frames[0], "┌──────────── W1 ──────1─────┐");
  EXPECT_EQ(frames[1], "╔═[■]════════ W2 ══════2═[↑]═╗");
  EXPECT_EQ(frames[2], "╚═══════════════════════════─┘");
}

}  // namespace
}  // namespace tui::test

namespace tui::test {
namespace {

TEST(Application, DosShellHandsTheTerminalOverAndRedrawsAfterwards) {
  MemoryTerminal terminal(80, 25);
  TestApp app(terminal);
  // The program true exits at once, so DosShell returns without waiting for input.
  setenv("COMSPEC", "true", 1);
  int framesBefore = terminal.framesShown();
  app.DosShell();
  unsetenv("COMSPEC");
  EXPECT_EQ(terminal.suspensions(), 1);
  EXPECT_EQ(terminal.resumptions(), 1);
  // Run is never called, so the one extra frame is the redraw done by DosShell itself.
  EXPECT_EQ(terminal.framesShown(), framesBefore + 1);
}

TEST(Application, DosShellRunsTheNamedProgramAndNothingElse) {
  namespace fs = std::filesystem;
  // The process id keeps test runs at the same time apart; the blank and the quotes make the path
  // one that a shell would split or misread.
  const fs::path dir = fs::temp_directory_path() / ("quarnel shell '" + std::to_string(getpid()) + "'");
  fs::create_directories(dir);
  const fs::path script = dir / "my \"sh\" $x;.sh";
  {
    // The inner block closes the stream, so the script is completely written before it is started.
    std::ofstream out(script);
    // The script finds its own directory through $0 and leaves a file there as proof that it ran.
    out << "#!/bin/sh\ntouch \"$(dirname \"$0\")/ran\"\n";
  }
  fs::permissions(script, fs::perms::owner_all);
  MemoryTerminal terminal(80, 25);
  TestApp app(terminal);
  setenv("COMSPEC", script.c_str(), 1);
  app.DosShell();
  EXPECT_TRUE(fs::exists(dir / "ran"));
  // A name that a shell would read as two commands is only a name here.
  const std::string injected = "true; touch '" + (dir / "injected").string() + "'";
  setenv("COMSPEC", injected.c_str(), 1);
  app.DosShell();
  unsetenv("COMSPEC");
  EXPECT_FALSE(fs::exists(dir / "injected"));
  // The second name is no existing program, yet the terminal is taken back all the same.
  EXPECT_EQ(terminal.resumptions(), 2);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tui::test
