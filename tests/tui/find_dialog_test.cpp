/*
 * Opens the find and replace dialogs through StdEditorDialog and checks their picture on the
 * screen, the way arguments go in and come back, and the records that carry the data. The dialogs
 * wait for input, so probes and keys are queued before each call and are used up while the dialog
 * runs. EditorDialogArgs goes in with the starting values and changes only when the dialog ends
 * with OK. Option flags without a box in the dialog have to survive the round trip.
 */
#include "tui/find_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tui/editor_fixture.h"
#include "tui/commands.h"
#include "tui/dialog.h"
#include "tui/history_store.h"

namespace tui {
namespace {

using test::EditorFixture;

/// Rows y0 .. y1 - 1 of the screen from column x.
std::vector<std::string> rows(const Screen& s, int x, int y0, int y1, int width) {
  std::vector<std::string> out;
  for (int y = y0; y < y1; ++y) out.push_back(s.text(x, y, width));
  return out;
}

TEST(FindDialog, TextsAndLayoutOfFind) {
  EditorFixture f;
  std::vector<std::string> shown;
  TPoint cursor;
  // Centred on the desktop (80 x 23 from row 1).
  f.terminal.pushProbe([&] {
    // The dialog is 38 by 12: (80 - 38) / 2 gives column 21, and (23 - 12) / 2 = 5 rows below the
    // desktop's top at row 1 gives row 6.
    shown = rows(f.app.screen(), 21, 6, 18, 38);
    cursor = f.app.screen().cursor();
  });
  // Queued behind the probe, so the screen is copied before Esc closes the dialog.
  f.terminal.pushKey(kbEsc);
  EditorDialogArgs args;
  args.find = "abc";
  args.options = efCaseSensitive;
  EXPECT_EQ(StdEditorDialog(edFind, args), cmCancel);
  EXPECT_EQ(shown, (std::vector<std::string>{
      "╔═[■]═══════════ Find ═══════════════╗",
      "║                                    ║",
      "║  Text to find                      ║",
      "║   abc                         ▐↓▌  ║",
      "║                                    ║",
      "║   [X] Case sensitive               ║",
      "║   [ ] Whole words only             ║",
      "║                                    ║",
      "║                                    ║",
      "║                OK    ▄  Cancel  ▄  ║",
      "║              ▀▀▀▀▀▀▀▀▀  ▀▀▀▀▀▀▀▀▀  ║",
      "╚════════════════════════════════════╝"}));
  // The text field has the focus, its text selected (the cursor at its end).
  EXPECT_EQ(cursor, (TPoint{21 + 7, 9}));
}

TEST(FindDialog, TextsAndLayoutOfReplace) {
  EditorFixture f;
  std::vector<std::string> shown;
  // This dialog is 40 by 16, so it starts at column 20; (23 - 16) / 2 rounds down to 3, which puts
  // its top on screen row 4.
  f.terminal.pushProbe([&] { shown = rows(f.app.screen(), 20, 4, 20, 40); });
  f.terminal.pushKey(kbEsc);
  EditorDialogArgs args;
  args.find = "abc";
  args.replace = "xyz";
  args.options = efPromptOnReplace;
  EXPECT_EQ(StdEditorDialog(edReplace, args), cmCancel);
  EXPECT_EQ(shown, (std::vector<std::string>{
      "╔═[■]══════════ Replace ═══════════════╗",
      "║                                      ║",
      "║  Text to find                        ║",
      "║   abc                           ▐↓▌  ║",
      "║                                      ║",
      "║  New text                            ║",
      "║   xyz                           ▐↓▌  ║",
      "║                                      ║",
      "║   [ ] Case sensitive                 ║",
      "║   [ ] Whole words only               ║",
      "║   [X] Prompt on replace              ║",
      "║   [ ] Replace all                    ║",
      "║                                      ║",
      "║                   OK    ▄  Cancel  ▄ ║",
      "║                 ▀▀▀▀▀▀▀▀▀  ▀▀▀▀▀▀▀▀▀ ║",
      "╚══════════════════════════════════════╝"}));
}

TEST(FindDialog, DataGoesInAndComesBack) {
  EditorFixture f;
  // The history store is shared by the whole process, so entries from other tests would upset the
  // count of 1 expected below.
  historyStore().clear();
  EditorDialogArgs args;
  args.find = "abc";
  args.options = efCaseSensitive | efBackupFiles;
  // The text is selected: typing replaces it; Alt-W ticks a box.
  f.terminal.pushChar('x');
  f.terminal.pushChar('y');
  f.terminal.pushKey(altCode(U'W'));
  f.terminal.pushKey(kbEnter);
  EXPECT_EQ(StdEditorDialog(edFind, args), cmOK);
  EXPECT_EQ(args.find, "xy");
  // efBackupFiles has no box in this dialog, yet it must still be set when the options come back.
  EXPECT_EQ(args.options, efCaseSensitive | efWholeWordsOnly | efBackupFiles);
  EXPECT_EQ(historyStore().count(findHistoryId), 1U);
  EXPECT_EQ(historyStore().entry(findHistoryId, 0), "xy");
  // Cancel gives nothing back.
  f.terminal.pushChar('z');
  f.terminal.pushKey(kbEsc);
  EXPECT_EQ(StdEditorDialog(edFind, args), cmCancel);
  EXPECT_EQ(args.find, "xy");
  EXPECT_EQ(args.options, efCaseSensitive | efWholeWordsOnly | efBackupFiles);

  args.replace = "old";
  args.options = efPromptOnReplace;
  // Alt-N moves to the "New text" field, whose "old" is selected, so the typed text replaces it.
  f.terminal.pushKey(altCode(U'N'));
  for (char32_t c : U"new") f.terminal.pushChar(c);
  // Each Alt key flips its box: P clears the prompt that was set, while R and C tick "Replace all"
  // and "Case sensitive". That gives the two options expected below.
  f.terminal.pushKey(altCode(U'P'));
  f.terminal.pushKey(altCode(U'R'));
  f.terminal.pushKey(altCode(U'C'));
  f.terminal.pushKey(kbEnter);
  EXPECT_EQ(StdEditorDialog(edReplace, args), cmOK);
  EXPECT_EQ(args.find, "xy");
  EXPECT_EQ(args.replace, "new");
  EXPECT_EQ(args.options, efCaseSensitive | efReplaceAll);
  EXPECT_EQ(historyStore().entry(replaceHistoryId, 0), "new");
}

TEST(FindDialog, RecordsMapOptionsToBoxes) {
  EditorDialogArgs args;
  args.find = "f";
  args.replace = "r";
  // The record numbers the boxes from the top as bits 1, 2, 4 and 8. Whole words alone gives 2 for
  // the find dialog; with "Replace all" the replace dialog gets 2 + 8 = 10. efDoReplace has no box
  // and appears in neither.
  args.options = efWholeWordsOnly | efReplaceAll | efDoReplace;
  const DataRecord find = findDialogRecord(args);
  ASSERT_EQ(find.size(), 2U);
  EXPECT_EQ(std::get<std::string>(find[0]), "f");
  EXPECT_EQ(std::get<std::uint32_t>(find[1]), 2U);
  const DataRecord replace = replaceDialogRecord(args);
  ASSERT_EQ(replace.size(), 3U);
  EXPECT_EQ(std::get<std::string>(replace[1]), "r");
  EXPECT_EQ(std::get<std::uint32_t>(replace[2]), 10U);
  // 5 is 1 + 4, case and prompt. The boxes not ticked clear their options, while efDoReplace
  // stays.
  readReplaceDialogRecord(DataRecord{std::string("g"), std::string("s"), std::uint32_t{5}}, args);
  EXPECT_EQ(args.options, efCaseSensitive | efPromptOnReplace | efDoReplace);
  EXPECT_EQ(args.find, "g");
  EXPECT_EQ(args.replace, "s");
  // The find dialog leaves the replace options alone.
  readFindDialogRecord(DataRecord{std::string("h"), std::uint32_t{2}}, args);
  // The find record covers just the first two boxes: 2 sets whole words and clears case, and the
  // prompt set above is kept.
  EXPECT_EQ(args.options, efWholeWordsOnly | efPromptOnReplace | efDoReplace);
}

}  // namespace
}  // namespace tui
