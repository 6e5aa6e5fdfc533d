/*
 * Drives an edit window on a memory screen and compares painted rows, view bounds and editor text.
 * EditorFixture inserts the window into a desktop; keys and events are queued and consumed when
 * the event loop runs, while some tests call the window directly. TEditor::clipboard is one static
 * pointer, which the fixture resets when it is built and destroyed, so a test sets it only after
 * building its fixture.
 */
#include "tui/edit_window.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/tui/editor_fixture.h"
#include "tests/tui/temp_directory.h"
#include "tui/commands.h"
#include "tui/file_editor.h"
#include "tui/indicator.h"
#include "tui/message_box.h"
#include "tui/scroll_bar.h"

namespace tui {
namespace {

using test::EditorFixture;

// The pieces are box-drawing characters of several bytes each, which std::string's count-and-char
// constructor can't repeat. A count of zero or less gives an empty string.
std::string repeat(const std::string& piece, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += piece;
  return out;
}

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
  // The window itself is unchanged; its title differs only because the shared pointer now names
  // its editor.
  TEditor::clipboard = f.editor;
  EXPECT_EQ(f.window->GetTitle(100), "Clipboard");
}

TEST(EditWindow, ClosingTheClipboardOnlyHidesIt) {
  EditorFixture f;
  TEditor::clipboard = f.editor;
  f.press("kept");
  // The typed text has modified the editor, so an ordinary close could ask about saving; the empty
  // list of questions below shows that this one doesn't.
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
  // Counts the visible bars and indicator; an active window has three, two scroll bars and one
  // indicator.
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

TEST(EditWindow, UnderAMessageBoxTheBarsGoWithTheFrame) {
  // The window's bottom line (screen row 7) stays clear of the box.
  EditorFixture f("", TRect(0, 0, 80, 7));
  // 20 columns up to the thumb, 57 of track and 3 at the end make the full 80.
  const std::string active = "╚═══════ 1:1 ═════◄■" + repeat("▒", 57) + "►─┘";
  EXPECT_EQ(f.screenText(0, 7, 80), active);
  std::string under;
  // MessageBox returns only after Enter, so the probe is queued ahead of that key to read the row
  // while the box is still open.
  f.terminal.pushProbe([&] { under = f.app.screen().text(0, 7, 80); });
  f.terminal.pushKey(kbEnter);
  EXPECT_EQ(MessageBox("Over the editor.", mfInformation | mfOKButton), cmOK);
  // A passive frame, all in single lines, as an inactive window has it.
  EXPECT_EQ(under, "└" + repeat("─", 78) + "┘");
  EXPECT_EQ(f.screenText(0, 7, 80), active);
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

namespace tui {
namespace {

TEST(EditWindow, TheIndicatorDrawsASingleLineWhileTheWindowIsDragged) {
  test::EditorFixture f;
  f.load("a|b");
  EXPECT_EQ(f.screenText(0, 23, 18), "╚═══════ 1:2 ═════");
  f.window->SetState(sfDragging, true);
  EXPECT_EQ(f.screenText(2, 23, 16), "────── 1:2 ─────");
  f.window->SetState(sfDragging, false);
  EXPECT_EQ(f.screenText(0, 23, 18), "╚═══════ 1:2 ═════");
}

TEST(EditWindow, ScrollBarsAndIndicatorFollowTheWindowsSize) {
  test::EditorFixture f("", TRect(0, 0, 40, 12));
  f.window->Locate(TRect(0, 0, 60, 20));
  for (TView* v : f.window->subviews()) {
    if (auto* bar = dynamic_cast<TScrollBar*>(v)) {
      if (bar->vertical()) {
        EXPECT_EQ(bar->GetBounds(), TRect(59, 1, 60, 19));
      } else {
        // Rectangles exclude their right and bottom edges: the bar covers columns 18 to 57, clear
        // of the indicator's 2 to 15.
        EXPECT_EQ(bar->GetBounds(), TRect(18, 19, 58, 20));
      }
    } else if (dynamic_cast<TIndicator*>(v) != nullptr) {
      EXPECT_EQ(v->GetBounds(), TRect(2, 19, 16, 20));
    }
  }
}

TEST(EditWindow, WhatIsTypedIntoTheClipboardWindowIsPasted) {
  test::EditorFixture f;
  auto* clip = new TEditWindow(f.app.deskTop()->GetExtent(), "", 0);
  f.app.deskTop()->Insert(clip);
  TEditor::clipboard = clip->editor();
  f.press("typed here");
  EXPECT_EQ(clip->editor()->state().buffer().text(), "typed here");
  // Nothing was copied or selected in the clipboard window, yet Shift-Ins brings over its whole
  // text.
  f.window->Select();
  f.press("<S-Ins>");
  EXPECT_EQ(f.show(), "typed here|");
}

}  // namespace
}  // namespace tui
