// The environment's shell on a memory screen: start-up, menus, status line,
// disabled editing commands, the two information boxes and quitting.

#include "ide/ide_application.h"
#include "ide/message_box_sink.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/tui/temp_directory.h"
#include "tui/desktop.h"
#include "tui/file_editor.h"
#include "tui/memory_terminal.h"
#include "tui/menu_bar.h"
#include "tui/message_box.h"

namespace quarnel {
namespace {

using namespace tui;

// Records the commands that nothing handled.
class RecordingIde : public IdeApplication {
 public:
  using IdeApplication::IdeApplication;
  // The base class goes first and clears what it handles, so an event that is still a command here
  // was taken by nobody. It is recorded and then cleared, so that it goes no further.
  void HandleEvent(TEvent& event) override {
    IdeApplication::HandleEvent(event);
    if (event.what == evCommand) {
      unhandled.push_back(event.message.command);
      ClearEvent(event);
    }
  }
  std::vector<std::uint16_t> unhandled;
};

std::vector<std::string> rows(const Screen& screen, const TRect& r) {
  std::vector<std::string> out;
  for (int y = r.a.y; y < r.b.y; ++y) out.push_back(screen.text(r.a.x, y, r.width()));
  return out;
}

const std::string emptyDesktopRow(80, ' ');

// Takes a string, not a character, because the shade and frame signs are several bytes long in
// UTF-8. A count of zero gives an empty string.
std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// 13 rows of 36 columns, the size of TRect(22, 5, 58, 18), where both the start-up box and the one
// opened by Ctrl-F1 are read.
const std::vector<std::string> aboutBox = {
    "╔═[■]══════ Information ═══════════╗",
    "║                                  ║",
    "║             QUARNEL              ║",
    "║                                  ║",
    "║           Version 1.03ß          ║",
    "║                                  ║",
    "║                                  ║",
    "║                                  ║",
    "║                                  ║",
    "║                                  ║",
    "║               OK    ▄            ║",
    "║             ▀▀▀▀▀▀▀▀▀            ║",
    "╚══════════════════════════════════╝",
};

TEST(IdeApplication, StartsWithTheAboutBoxAndItsSettings) {
  MemoryTerminal terminal(80, 25);
  std::vector<std::string> box;
  std::string fullRow5;
  // This probe runs while the constructor is still showing the box, so app cannot be used yet and
  // the screen is taken from the terminal.
  terminal.pushProbe([&] {
    const Screen& s = *terminal.lastScreen();
    box = rows(s, TRect(22, 5, 58, 18));
    fullRow5 = s.rowText(5);
  });
  terminal.pushKey(kbEnter);
  // The constructor returns only when the queued Enter has closed the about box; without that key
  // it would have no input to close it.
  RecordingIde app(terminal);
  EXPECT_EQ(box, aboutBox);
  // 22 columns of desktop on each side and the box of 36 make the full 80, so the box is centred
  // and casts no shadow on its top row.
  EXPECT_EQ(fullRow5, repeat("░", 22) + aboutBox[0] + repeat("░", 22));
  EXPECT_EQ(app.settings().linePauseCount, 40000);
  EXPECT_EQ(app.settings().compileMode, CompileMode::CompileWindow);
  EXPECT_EQ(app.windowCount(), 0);
  // The clipboard's window exists from the start, hidden, with no number.
  ASSERT_NE(app.clipWindow(), nullptr);
  // Being hidden, the clipboard window does not count as opened: windowCount is still 0 although
  // the window and its editor exist.
  EXPECT_FALSE(app.clipWindow()->GetState(sfVisible));
  EXPECT_EQ(app.clipWindow()->number(), 0);
  EXPECT_EQ(app.clipWindow()->GetTitle(80), "Clipboard");
  EXPECT_EQ(TEditor::clipboard, app.clipWindow()->editor());

  // Closed, it leaves the empty desktop between the menu bar and the status line.
  std::vector<std::string> screen;
  terminal.pushProbe([&] { screen = rows(app.screen(), TRect(0, 0, 80, 25)); });
  app.Run();
  ASSERT_EQ(screen.size(), 25u);
  EXPECT_EQ(screen[0], "  Fichier  Edition  Recherche  Visuel  Compilation  Aide" + std::string(24, ' '));
  // Rows 1 to 23 belong to the desktop; row 0 is the menu bar and row 24 the status line. The
  // hidden clipboard window must leave no trace on them.
  for (int y = 1; y < 24; ++y) EXPECT_EQ(screen[static_cast<std::size_t>(y)], repeat("░", 80)) << y;
  EXPECT_EQ(screen[24], " F2 Sauver  F3 Ouvrir  Alt-F3 Fermer  F5 Zoom  F6 Suivante  F10 Menu" + std::string(12, ' '));
}

TEST(IdeApplication, MenusHoldExactlyTheirItems) {
  struct MenuCase {
    char32_t letter;
    int x;
    std::vector<std::string> box;
  };
  // Each box starts one column left of its title in the menu bar: Fichier is written from column 2
  // and its box is at 1, Edition from column 11 and its box at 10. A change to a title's length
  // moves all the boxes after it.
  const MenuCase cases[] = {
      {U'f', 1, {"┌─────────────────────────┐", "│ Nouveau                 │", "│ Ouvrir...            F3 │",
                 "│ Sauver               F2 │", "│ Sauver dans...          │", "├─────────────────────────┤",
                 "│ Changer rép...          │", "│ accès au DOS            │", "│ Quitter           Alt-X │",
                 "├─────────────────────────┤", "│ A propos de...  Ctrl-F1 │", "└─────────────────────────┘"}},
      {U'e', 10, {"┌───────────────────────┐", "│ Annuler               │", "├───────────────────────┤",
                  "│ Couper      Shift-Del │", "│ Copier       Ctrl-Ins │", "│ Coller      Shift-Ins │",
                  "│ Montrer Presse-papier │", "├───────────────────────┤", "│ Effacer      Ctrl-Del │",
                  "└───────────────────────┘"}},
      {U'r', 19, {"┌──────────────┐", "│ Chercher...  │", "│ Remplacer... │", "│ Suivant      │", "└──────────────┘"}},
      {U'v', 30, {"┌─────────────────────────┐", "│ Retaille/Bouge  Ctrl-F5 │", "│ Zoom                 F5 │",
                  "│ Mosaïque                │", "│ Cascade                 │", "│ Suivante             F6 │",
                  "│ Précédente     Shift-F6 │", "│ Fermer           Alt-F3 │", "├─────────────────────────┤",
                  "│ Calculette              │", "└─────────────────────────┘"}},
      {U'c', 38, {"┌─────────────────────┐", "│ Compiler            │", "│ Compiler sur Disque │",
                  "└─────────────────────┘"}},
      {U'a', 51, {"┌─────────────────┐", "│ Description  F7 │", "└─────────────────┘"}},
  };
  MemoryTerminal terminal(80, 25);
  terminal.pushKey(kbEnter);
  RecordingIde app(terminal);
  for (const MenuCase& c : cases) {
    std::vector<std::string> box;
    TRect bounds;
    terminal.pushKey(altCode(c.letter));
    terminal.pushProbe([&] {
      TMenuBox* open = app.menuBar()->box();
      // A failed ASSERT only leaves this lambda, not the test; box then stays empty and the
      // comparison after Run fails too.
      ASSERT_NE(open, nullptr);
      bounds = open->GetBounds();
      box = rows(app.screen(), bounds);
    });
    // Two keys are needed: one closes the open box, the other leaves the menu bar, so that the
    // next Alt letter starts from the desktop.
    terminal.pushKey(kbEsc);
    terminal.pushKey(kbEsc);
    app.Run();
    EXPECT_EQ(box, c.box) << static_cast<char>(c.letter);
    EXPECT_EQ(bounds.a, (TPoint{c.x, 1})) << static_cast<char>(c.letter);
  }
  // Opening a menu and leaving it with Esc must not send the command of the item that was
  // selected.
  EXPECT_TRUE(app.unhandled.empty());
}

TEST(IdeApplication, EditingCommandsAreDimmedAndTheirKeysDoNothing) {
  constexpr std::uint8_t dimmed = 0x78;
  constexpr std::uint8_t normal = 0x70;
  struct ItemCase {
    int menuX;  // where to click the menu's title
    int row;    // screen row of the item
    int boxX;   // screen column of the item's second letter (the first may be a hot letter)
    std::uint8_t attr;
  };
  // Separators take a row as well. In the second menu Annuler is on row 2, the line on 3, Couper
  // on 4, and Effacer, after another line, on 9. The column follows from the box: in the first
  // menu the frame is at 1, a blank at 2, the first letter at 3 and the second at 4.
  const ItemCase cases[] = {
      {2, 2, 4, normal},  {2, 4, 4, dimmed},  {2, 5, 4, dimmed},  {2, 7, 4, normal},   // Nouveau, Sauver...
      {11, 2, 13, dimmed}, {11, 4, 13, dimmed}, {11, 5, 13, dimmed}, {11, 6, 13, dimmed},  // Annuler ... Coller
      {11, 7, 13, normal}, {11, 9, 13, dimmed},                                            // Montrer, Effacer
      {20, 2, 22, dimmed}, {20, 3, 22, dimmed}, {20, 4, 22, dimmed},                       // Recherche
  };
  MemoryTerminal terminal(80, 25);
  terminal.pushKey(kbEnter);
  RecordingIde app(terminal);
  for (const ItemCase& c : cases) {
    std::uint8_t attr = 0;
    // Pressing and releasing on the title opens the menu and leaves it open, so the probe can read
    // the colour of the item.
    terminal.push(makeMouseEvent(evMouseDown, TPoint{c.menuX, 0}));
    terminal.push(makeMouseEvent(evMouseUp, TPoint{c.menuX, 0}));
    terminal.pushProbe([&] { attr = app.screen().at(c.boxX, c.row).attr; });
    // Only dimmed items are clicked; an enabled one would run its command, and could open a dialog
    // that the following Esc keys are not meant for.
    if (c.attr == dimmed) {
      // Choosing a dimmed item does nothing (the box stays open).
      terminal.push(makeMouseEvent(evMouseDown, TPoint{c.boxX, c.row}));
      terminal.push(makeMouseEvent(evMouseUp, TPoint{c.boxX, c.row}));
    }
    terminal.pushKey(kbEsc);
    terminal.pushKey(kbEsc);
    app.Run();
    EXPECT_EQ(attr, c.attr) << c.row << "," << c.boxX;
  }
  EXPECT_TRUE(app.unhandled.empty());

  // These are the shortcut keys of the dimmed items. They must be stopped too, since a key reaches
  // its command without any menu being open.
  for (std::uint16_t key : {kbShiftDel, kbCtrlIns, kbShiftIns, kbCtrlDel, kbF2}) terminal.pushKey(key);
  bool statusF2Dimmed = false;
  // Column 1 of the last row is the F of "F2 Sauver", after one leading blank: the status line has
  // to show the same state as the menu.
  terminal.pushProbe([&] { statusF2Dimmed = app.screen().at(1, 24).attr == dimmed; });
  app.Run();
  EXPECT_TRUE(app.unhandled.empty());
  EXPECT_TRUE(statusF2Dimmed);

  // Enabled again (as an editor will), the same keys issue their commands.
  TView::EnableCommands(editingCommands());
  for (std::uint16_t key : {kbShiftDel, kbCtrlIns, kbShiftIns, kbCtrlDel, kbF2}) terminal.pushKey(key);
  app.Run();
  EXPECT_EQ(app.unhandled, (std::vector<std::uint16_t>{cmCut, cmCopy, cmPaste, cmClear, cmSave}));
}

TEST(IdeApplication, CtrlF1AndF7ShowTheInformationBoxes) {
  MemoryTerminal terminal(80, 25);
  terminal.pushKey(kbEnter);
  RecordingIde app(terminal);
  std::vector<std::string> about;
  std::vector<std::string> description;
  terminal.pushKey(kbCtrlF1);
  terminal.pushProbe([&] { about = rows(app.screen(), TRect(22, 5, 58, 18)); });
  // The about box is modal and has to be closed before F7 is read, or the key would go to the box
  // and not to the environment.
  terminal.pushKey(kbEnter);
  terminal.pushKey(kbF7);
  terminal.pushProbe([&] { description = rows(app.screen(), TRect(14, 7, 66, 18)); });
  terminal.pushKey(kbEsc);
  app.Run();
  EXPECT_EQ(about, aboutBox);
  // The row with the quoted name looks longer only because of the backslashes; on the screen all
  // rows are 52 columns wide.
  EXPECT_EQ(description, (std::vector<std::string>{
                             "╔═[■]══════════════ Information ═══════════════════╗",
                             "║                                                  ║",
                             "║  Ce programme est une version temporaire de      ║",
                             "║  l'assembleur QUARNEL, assembleur pour HP48 G(X) ║",
                             "║  sur PC. Ses commandes sont celles utilisees     ║",
                             "║  dans \"TALMIRENDE\".                              ║",
                             "║  ATTENTION ceci n'est qu'une version de test...  ║",
                             "║                                                  ║",
                             "║                       OK    ▄                    ║",
                             "║                     ▀▀▀▀▀▀▀▀▀                    ║",
                             "╚══════════════════════════════════════════════════╝",
                         }));
  EXPECT_TRUE(app.unhandled.empty());
}

TEST(IdeApplication, ProgramCommandsAreHandledAndOthersLeftAlone) {
  // The commands write their files (the scratch file) in a directory of their own.
  test::TempDirectory dir;
  // The current directory belongs to the whole process. It is saved here and put back before dir
  // is destroyed, so that later tests do not start in a directory that is gone.
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  // The true utility exits at once with success, so a command that starts the program named by
  // COMSPEC comes back without waiting for input.
  setenv("COMSPEC", "true", 1);
  MemoryTerminal terminal(80, 25);
  terminal.pushKey(kbEnter);
  RecordingIde app(terminal);
  // Relies on the command values being consecutive. A command added inside this range is sent as
  // well, and if it opens a modal box it needs its own closing key here, or the next event would
  // go to that box.
  for (std::uint16_t c = cmOpenSource; c <= cmCompileToDisk; ++c) {
    terminal.push(makeMessageEvent(evCommand, c));
    // The two dialogs are modal: Esc closes them.
    if (c == cmOpenSource || c == cmChangeDirectory) terminal.pushKey(kbEsc);
    // The clipboard is the current window then: compiled, its empty text
    // gives the summary box; compiled to disk, it asks for a name first
    // (cancelled), then says that it could not be saved.
    if (c == cmCompileWindow) terminal.pushKey(kbEnter);
    // Two boxes follow one another here, so two keys are queued: Esc for the question about the
    // name, Enter for the message after it.
    if (c == cmCompileToDisk) {
      terminal.pushKey(kbEsc);
      terminal.pushKey(kbEnter);
    }
  }
  // A value outside the range sent above, used to show that a command the environment does not
  // know is passed on.
  terminal.push(makeMessageEvent(evCommand, 110));
  app.Run();
  unsetenv("COMSPEC");
  std::filesystem::current_path(before);
  // Exactly one entry proves both halves: 110 came through, and nothing from the loop did.
  EXPECT_EQ(app.unhandled, (std::vector<std::uint16_t>{110}));
}

TEST(IdeApplication, CtrlF5MovesTheActiveWindowWithoutAStatusEntry) {
  MemoryTerminal terminal(80, 25);
  terminal.pushKey(kbEnter);
  RecordingIde app(terminal);
  auto* window = new TWindow(TRect(0, 0, 30, 10), "W", 1);
  // Insert hands the window to the desktop, so the test does not delete it. Its position counts
  // from the desktop's corner, not from the screen's.
  app.deskTop()->Insert(window);
  terminal.pushKey(kbCtrlF5);
  terminal.pushKey(kbRight);
  terminal.pushKey(kbDown);
  // Enter ends the move and keeps the new position. Each arrow key moves the window by one cell,
  // so one step right and one down take it from (0, 0) to (1, 1).
  terminal.pushKey(kbEnter);
  app.Run();
  EXPECT_EQ(window->origin(), (TPoint{1, 1}));
}

TEST(IdeApplication, OutOfMemoryShowsTheErrorBox) {
  MemoryTerminal terminal(80, 25);
  terminal.pushKey(kbEnter);
  RecordingIde app(terminal);
  std::string title;
  std::string text;
  // The probe and the Enter must be queued before ValidView is called, since it shows a modal box
  // and returns only when that is closed.
  terminal.pushProbe([&] {
    title = app.screen().text(20, 8, 40);
    text = app.screen().text(23, 10, 35);
  });
  terminal.pushKey(kbEnter);
  EXPECT_EQ(app.ValidView(nullptr), nullptr);
  EXPECT_EQ(title, "╔═[■]═══════════ Error ════════════════╗");
  // Only the first row of the text is compared; the sentence goes on below it.
  EXPECT_EQ(text, "Mémoire insuffisante pour cette    ");
}

TEST(IdeApplication, AltXEndsTheLoop) {
  MemoryTerminal terminal(80, 25);
  terminal.pushKey(kbEnter);
  RecordingIde app(terminal);
  terminal.pushKey(kbAltX);
  terminal.pushKey(kbF7);  // never read: the loop has ended
  app.Run();
  // The F7 left in the queue is the proof: had the loop gone on after Alt-X, it would have read
  // that key too.
  EXPECT_FALSE(terminal.exhausted());
  EXPECT_EQ(app.endState(), cmQuit);
}

}  // namespace
}  // namespace quarnel

namespace quarnel {
namespace {

TEST(MessageBoxSink, ShowsTheTextAsAnInformationBox) {
  tui::MemoryTerminal terminal(80, 25);
  terminal.pushKey(tui::kbEnter);
  IdeApplication app(terminal);
  std::vector<std::string> box;
  terminal.pushProbe([&] { box = rows(app.screen(), tui::TRect(20, 8, 60, 13)); });
  terminal.pushKey(tui::kbEnter);
  // The sink is given no application, yet its box appears on the screen of app, so app has to
  // exist before a message is shown.
  MessageBoxSink sink;
  // The leading carriage return leaves the first text row blank, so the message starts on the
  // fourth row of the box. Its three spaces add to the two columns between frame and text, which
  // gives the five blanks expected below.
  sink.showMessage("\r   Compilation(3 lignes): OK\r   Fichier: fenêtre courante");
  EXPECT_EQ(box, (std::vector<std::string>{
                     "╔═[■]════════ Information ═════════════╗",
                     "║                                      ║",
                     "║                                      ║",
                     "║     Compilation(3 lignes): OK        ║",
                     "║     Fichier: fenêtre courante        ║",
                 }));
  // Nothing is left in the queue, so the box was really shown and took the Enter.
  EXPECT_TRUE(terminal.exhausted());
}

}  // namespace
}  // namespace quarnel
