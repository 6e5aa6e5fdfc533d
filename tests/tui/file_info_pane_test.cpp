// The information pane of the file dialog: the directory with its
// wildcard, and the focused entry described from the disk.

#include "tui/file_info_pane.h"

#include <gtest/gtest.h>

#include "tests/tui/temp_directory.h"
#include "tests/tui/test_app.h"
#include "tui/dialog.h"
#include "tui/file_dialog_commands.h"

namespace tui::test {
namespace {

TEST(FileInfoPane, ShowsTheDirectoryAndTheFocusedEntry) {
  TempDirectory dir;
  dir.file("PROG.ASM", std::string(1234, 'x'));
  dir.directory("src");
  // The entries broadcast below carry just a name and a directory flag, so the size and time shown
  // have to come from the disk. Fixed times make the expected lines exact.
  ASSERT_TRUE(setLocalTime(dir.path() + "PROG.ASM", 2024, 2, 3, 13, 5));
  ASSERT_TRUE(setLocalTime(dir.path() + "src", 2020, 1, 15, 9, 7));

  MemoryTerminal terminal(80, 25);
  TestApp app(terminal);
  FileDialogTexts texts;
  auto* dialog = new TDialog(TRect(10, 2, 61, 10), "Pane");
  auto* pane = new TFileInfoPane(TRect(1, 4, 48, 6), texts);
  dialog->Insert(pane);
  app.deskTop()->Insert(dialog);
  pane->SetDirectory(dir.path(), "*.asm*");

  DirectoryEntry file{"PROG.ASM", false};
  message(dialog, evBroadcast, cmFileFocused, &file);
  app.Redraw();
  std::string pathLine = " " + dir.path() + "*.asm*";
  pathLine.resize(47, ' ');
  // The desktop starts at screen row 1, the dialog at its row 2 and the pane at row 4 of the
  // dialog, so the first line is on row 7. The column is 10 + 1 = 11 and the width 48 - 1 = 47.
  EXPECT_EQ(app.screen().text(11, 7, 47), pathLine);
  EXPECT_EQ(app.screen().text(11, 8, 47), " PROG.ASM     1234      Feb  3, 2024   1:05pm  ");
  EXPECT_EQ(app.screen().attributes(11, 8, 1)[0], 0x13);

  DirectoryEntry folder{"src", true};
  message(dialog, evBroadcast, cmFileFocused, &folder);
  app.Redraw();
  EXPECT_EQ(app.screen().text(11, 8, 47), " src          Directory Jan 15, 2020   9:07am  ");

  // A null entry means that nothing is focused: the second line goes blank.
  message(dialog, evBroadcast, cmFileFocused, nullptr);
  app.Redraw();
  EXPECT_EQ(app.screen().text(11, 8, 47), std::string(47, ' '));
}

TEST(FileInfoPane, ALongDirectoryShowsItsEnd) {
  MemoryTerminal terminal(80, 25);
  TestApp app(terminal);
  FileDialogTexts texts;
  auto* pane = new TFileInfoPane(TRect(0, 0, 20, 2), texts);
  app.deskTop()->Insert(pane);
  pane->SetDirectory("/a/very/long/directory/name/", "*.asm*");
  app.Redraw();
  // Of the 20 columns one at each side stays blank, which leaves room for the last 18 characters.
  // The path is cut at its front, so the wildcard stays readable.
  EXPECT_EQ(app.screen().text(0, 1, 20), " ectory/name/*.asm* ");
}

}  // namespace
}  // namespace tui::test
