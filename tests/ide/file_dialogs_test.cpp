// The two French dialogs of the environment: "Ouverture fichier" opened by
// ~O~uvrir... and "Changer Répertoire" opened by ~C~hanger rép..., on the
// memory screen.

#include <gtest/gtest.h>

#include <memory>

#include "ide/french_dialog_texts.h"
#include "ide/ide_application.h"
#include "tests/tui/temp_directory.h"
#include "tui/chdir_dialog.h"
#include "tui/desktop.h"
#include "tui/dir_list_box.h"
#include "tui/file_request.h"
#include "tui/input_line.h"
#include "tui/memory_terminal.h"
#include "tui/text.h"

namespace quarnel {
namespace {

using namespace tui;
using test::CurrentDirectory;
using test::TempDirectory;

// The right and bottom edges are exclusive: TRect(15, 2, 64, 21) gives 19 rows, 2 to 20, of 49
// columns each.
std::vector<std::string> rows(const Screen& screen, const TRect& r) {
  std::vector<std::string> out;
  for (int y = r.a.y; y < r.b.y; ++y) out.push_back(screen.text(r.a.x, y, r.width()));
  return out;
}

// The text between the frame's sides, padded to width columns.
std::string framed(const std::string& inside, int width) {
  // Padding is counted in screen columns, because accented letters take more than one byte in
  // UTF-8. "  Nom répertoire" in width 48 is 16 columns and gets 46 - 16 = 30 spaces. The text
  // must not be wider than width - 2, as the difference is cast to an unsigned size.
  return "║" + inside + std::string(static_cast<std::size_t>(width - 2 - textWidth(inside)), ' ') +
         "║";
}

// The last name of a directory path ending in "/".
std::string lastName(const std::string& directory) {
  // The final slash is dropped first, or the search would stop at it: "/tmp/ab/" becomes
  // "/tmp/ab", which gives "ab".
  std::string path = directory.substr(0, directory.size() - 1);
  return path.substr(path.rfind('/') + 1);
}

// A prepared directory, current while the test runs, and the environment
// past its about box.
struct IdeFixture {
  // Members are destroyed in reverse order: the environment goes before the terminal it was built
  // on, and the directory on disk goes last, after the object that made it current.
  TempDirectory dir;
  std::unique_ptr<CurrentDirectory> inside;
  MemoryTerminal terminal{80, 25};
  std::unique_ptr<IdeApplication> app;

  IdeFixture() {
    dir.file("PROG.ASM", "12345");
    dir.file("lib.asm", "x");
    dir.file("notes.txt");
    dir.file("doc/readme.asm");
    dir.directory("src");
    // The times are set after all files exist, since creating doc/readme.asm changes the
    // modification time of doc.
    test::setLocalTime(dir.path() + "PROG.ASM", 2024, 2, 3, 13, 5);
    test::setLocalTime(dir.path() + "doc", 2023, 11, 20, 0, 45);
    inside = std::make_unique<CurrentDirectory>(dir.path());
    // The key must be queued before the environment is built, because the constructor shows the
    // about box and waits for it to be closed.
    terminal.pushKey(kbEnter);
    app = std::make_unique<IdeApplication>(terminal);
  }
  // Only queues the command; it takes effect when Run reads it, in order with the keys and probes
  // around it.
  void command(std::uint16_t c) { terminal.push(makeMessageEvent(evCommand, c)); }
  void type(std::string_view text) {
    // Decoding first sends an accented letter as one character, not as its separate bytes.
    for (char32_t c : decodeUtf8(text)) terminal.pushChar(c);
  }
};

TEST(OuvrirDialog, FrenchTextsLayoutAndInformationLine) {
  IdeFixture f;
  std::vector<std::string> shown;
  std::string docInfo;
  f.command(cmOpenSource);
  f.terminal.pushProbe([&] { shown = rows(f.app->screen(), TRect(15, 3, 64, 22)); });
  f.terminal.pushKey(kbTab);
  f.terminal.pushChar(U'd');
  f.terminal.pushProbe([&] { docInfo = f.app->screen().text(16, 20, 47); });
  f.terminal.pushKey(kbEsc);
  f.app->Run();
  EXPECT_EQ(shown, (std::vector<std::string>{
                       "╔═[■]══════════ Ouverture fichier ══════════════╗",
                       "║                                               ║",
                       "║  Nom                                          ║",
                       "║   *.asm*                     ▐↓▌   Ouvrir  ▄  ║",
                       "║                                   ▀▀▀▀▀▀▀▀▀▀  ║",
                       "║  Fichiers                                     ║",
                       "║   PROG.ASM      │                 Annuler  ▄  ║",
                       "║   lib.asm       │                 ▀▀▀▀▀▀▀▀▀▀  ║",
                       "║   doc/          │                             ║",
                       "║   src/          │                             ║",
                       "║   ../           │                             ║",
                       "║                 │                             ║",
                       "║                 │                             ║",
                       "║                 │                             ║",
                       "║  ◄■▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒►              ║",
                       "║                                               ║",
                       framed(" " + f.dir.path() + "*.asm*", 49),
                       "║ PROG.ASM     5         Fév  3, 2024   1:05pm  ║",
                       "╚═══════════════════════════════════════════════╝",
                   }));
  EXPECT_EQ(docInfo, " doc          Répertoire Nov 20, 2023  12:45am ");
  EXPECT_EQ(f.app->windowCount(), 0);
}

TEST(OuvrirDialog, AChosenFileUsesAWindowNumberACancelNone) {
  IdeFixture f;
  f.command(cmOpenSource);
  f.terminal.pushKey(kbEsc);
  f.app->Run();
  // Opening the dialog takes no number by itself, so the count is still zero before the second
  // half chooses a file.
  EXPECT_EQ(f.app->windowCount(), 0);
  f.command(cmOpenSource);
  f.terminal.pushKey(ctrlCode(U'y'));  // empties the name field
  f.type("PROG.ASM");
  f.terminal.pushKey(kbEnter);
  f.app->Run();
  // The editor window itself comes with openEditorWindow; the number is used.
  EXPECT_EQ(f.app->windowCount(), 1);
}

TEST(ChangerRepDialog, FrenchTextsAndTheTree) {
  IdeFixture f;
  std::vector<std::string> shown;
  f.command(cmChangeDirectory);
  f.terminal.pushProbe([&] { shown = rows(f.app->screen(), TRect(16, 3, 64, 21)); });
  f.terminal.pushKey(kbEsc);
  f.app->Run();
  ASSERT_EQ(shown.size(), 18u);
  std::string name = lastName(f.dir.path());
  // Cutting off the last name and its slash leaves the parent path: "/tmp/ab/" has 8 characters,
  // and 8 - 2 - 1 = 5 keeps "/tmp/", whose last name is "tmp". The expected tree has just these
  // two levels under its root, so the temporary directory must lie that deep.
  std::string tmp = lastName(f.dir.path().substr(0, f.dir.path().size() - name.size() - 1));
  // A tree line is padded to 28 columns, so that the scroll bar and the buttons in rest begin at
  // the same column whatever the directory names are.
  auto treeRow = [&](const std::string& line, const std::string& rest) {
    return framed(
        "   " + line + std::string(static_cast<std::size_t>(28 - textWidth(line)), ' ') + rest, 48);
  };
  EXPECT_EQ(shown[0], "╔═[■]═════════ Changer Répertoire ═════════════╗");
  EXPECT_EQ(shown[2], framed("  Nom répertoire", 48));
  // The directory is padded to 26 columns before the history arrow, so the temporary path may not
  // be longer than that.
  EXPECT_EQ(
      shown[3],
      framed("   " + f.dir.path() +
                 std::string(static_cast<std::size_t>(26 - textWidth(f.dir.path())), ' ') + "▐↓▌",
             48));
  EXPECT_EQ(shown[5], framed("  Arbre de répertoires", 48));
  EXPECT_EQ(shown[6], treeRow("Disque", "▲     OK    ▄"));
  EXPECT_EQ(shown[7], treeRow("└─┬" + tmp, "▒   ▀▀▀▀▀▀▀▀▀"));
  EXPECT_EQ(shown[8], treeRow("  └─┬" + name, "▒"));
  EXPECT_EQ(shown[9], treeRow("    ├──doc", "▒    Chdir  ▄"));
  // Subdirectories of the current directory are leaves of the tree: doc gets the branch sign since
  // src follows it, and src, the last, gets the corner. Files are not listed.
  EXPECT_EQ(shown[10], treeRow("    └──src", "▒   ▀▀▀▀▀▀▀▀▀"));
  EXPECT_EQ(shown[12], treeRow("", "▒  Restaure ▄"));
  EXPECT_EQ(shown[17], "╚══════════════════════════════════════════════╝");
}

TEST(ChangerRepDialog, ChdirMovesTheTreeRestaureGoesBackOkChanges) {
  IdeFixture f;
  std::string afterChdir;
  std::vector<std::string> treeAfterChdir;
  std::string afterRestaure;
  bool refused = false;
  f.command(cmChangeDirectory);
  f.terminal.pushKey(kbTab);          // the tree, on the current directory
  f.terminal.pushKey(kbDown);         // doc
  f.terminal.pushKey(altCode(U'c'));  // ~C~hdir
  f.terminal.pushProbe([&] {
    auto* d = dynamic_cast<TChDirDialog*>(f.app->deskTop()->current());
    afterChdir = d->directory();
    for (const DirectoryTreeLine& l : d->dirList()->lines()) treeAfterChdir.push_back(l.text);
  });
  f.terminal.pushKey(altCode(U'r'));  // ~R~estaure
  f.terminal.pushProbe([&] {
    afterRestaure = dynamic_cast<TChDirDialog*>(f.app->deskTop()->current())->directory();
  });
  f.terminal.pushKey(altCode(U'n'));  // ~N~om répertoire
  f.type("nowhere");
  f.terminal.pushKey(kbEnter);
  f.terminal.pushProbe([&] {
    refused = f.app->screen().allText().find("Répertoire invalide.") != std::string::npos;
  });
  f.terminal.pushKey(kbEnter);  // closes the message box
  f.terminal.pushKey(altCode(U'n'));
  f.terminal.pushKey(ctrlCode(U'y'));
  f.type("src");
  f.terminal.pushKey(kbEnter);
  f.app->Run();
  EXPECT_EQ(afterChdir, f.dir.path() + "doc/");
  ASSERT_EQ(treeAfterChdir.size(), 4u);
  EXPECT_EQ(treeAfterChdir[3], "    └──doc");
  EXPECT_EQ(afterRestaure, f.dir.path());
  EXPECT_TRUE(refused);
  EXPECT_EQ(currentDirectoryPath(), f.dir.path() + "src/");

  // The next Ouvrir... lists the new current directory.
  std::string pane;
  f.command(cmOpenSource);
  f.terminal.pushProbe([&] { pane = f.app->screen().text(17, 19, 40); });
  f.terminal.pushKey(kbEsc);
  f.app->Run();
  EXPECT_EQ(pane.substr(0, f.dir.path().size() + 10), f.dir.path() + "src/*.asm*");
}

TEST(ChangerRepDialog, CancelChangesNothing) {
  IdeFixture f;
  f.command(cmChangeDirectory);
  f.terminal.pushKey(altCode(U'n'));
  f.terminal.pushKey(ctrlCode(U'y'));
  f.type("src");
  // The typed name is a valid directory, so the unchanged current directory below can only come
  // from cancelling.
  f.terminal.pushKey(kbEsc);
  f.app->Run();
  EXPECT_EQ(currentDirectoryPath(), f.dir.path());
}

TEST(ChangerRepDialog, ANameOfHundredsOfCharactersIsTakenWhole) {
  IdeFixture f;
  std::string relative;
  for (char c = 'a'; c < 'g'; ++c) relative += std::string(60, c) + "/";
  f.dir.directory(relative);
  f.command(cmChangeDirectory);
  f.terminal.pushKey(altCode(U'n'));
  f.terminal.pushKey(ctrlCode(U'y'));
  f.type(relative);
  f.terminal.pushKey(kbEnter);
  f.app->Run();
  EXPECT_EQ(currentDirectoryPath(), f.dir.path() + relative);
}

}  // namespace
}  // namespace quarnel
