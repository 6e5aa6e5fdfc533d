#include "tui/edit_window.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/tui/editor_fixture.h"
#include "tests/tui/temp_directory.h"
#include "tui/commands.h"
#include "tui/file_editor.h"
#include "tui/indicator.h"
#include "tui/scroll_bar.h"

namespace tui {
namespace {

using test::EditorFixture;

TEST(EditWindow, TitlesUntitledFullNameAndClipboard) {
  test::TempDirectory dir;
  dir.file("A.ASM", "x");
  test::CurrentDirectory here(dir.path());
  EditorFixture f;
  EXPECT_EQ(f.window->GetTitle(100), "Untitled");
  EXPECT_EQ(f.screenText(0, 1, 80),
            "╔═[■]══════════════════════════════ Untitled ════════════════════════════1═[↕]═╗");
  TEditWindow named(TRect(0, 0, 40, 10), "A.ASM", 2);
  EXPECT_EQ(named.GetTitle(100), dir.path() + "A.ASM");
  // Cut to the room given.
  EXPECT_EQ(named.GetTitle(4), dir.path().substr(0, 4));
  TEditor::clipboard = f.editor;
  EXPECT_EQ(f.window->GetTitle(100), "Clipboard");
}

TEST(EditWindow, ClosingTheClipboardOnlyHidesIt) {
  EditorFixture f;
  TEditor::clipboard = f.editor;
  f.press("kept");
  f.push(makeMessageEvent(evCommand, cmClose));
  f.run();
  EXPECT_TRUE(f.app.deskTop()->Contains(f.window));
  EXPECT_FALSE(f.window->GetState(sfVisible));
  EXPECT_TRUE(f.asked.empty());
  f.window->Show();
  f.window->Select();
  EXPECT_EQ(f.editor->state().buffer().text(), "kept");
}

TEST(EditWindow, ScrollBarsAndIndicatorShowWhileTheWindowIsActive) {
  EditorFixture f;
  auto* other = new TEditWindow(TRect(10, 5, 50, 15), "", 2);
  f.app.deskTop()->Insert(other);
  f.run();
  auto shown = [](TEditWindow* w) {
    int visible = 0;
    for (TView* v : w->subviews()) {
      if ((dynamic_cast<TScrollBar*>(v) != nullptr || dynamic_cast<TIndicator*>(v) != nullptr) &&
          v->GetState(sfVisible)) {
        ++visible;
      }
    }
    return visible;
  };
  EXPECT_EQ(shown(other), 3);
  EXPECT_EQ(shown(f.window), 0);
  f.window->Select();
  f.run();
  EXPECT_EQ(shown(other), 0);
  EXPECT_EQ(shown(f.window), 3);
}

TEST(EditWindow, TheEditorFollowsTheWindowsSize) {
  EditorFixture f("", TRect(0, 0, 40, 12));
  EXPECT_EQ(f.editor->size(), (TPoint{38, 10}));
  f.window->Locate(TRect(0, 0, 60, 20));
  EXPECT_EQ(f.editor->size(), (TPoint{58, 18}));
  TPoint min, max;
  f.window->SizeLimits(min, max);
  EXPECT_EQ(min.x, 23);
  // The cursor stays in view when the window shrinks.
  f.load("|" + std::string(30, '\n'));
  f.press("<^PgDn>");
  f.window->Locate(TRect(0, 0, 40, 8));
  EXPECT_EQ(f.editor->delta().y, 30 - 6 + 1);
}

}  // namespace
}  // namespace tui
