// The file dialog with the platform's English texts, as the editor's "Save
// file as" uses it: layout, buttons, typed names, navigation in the list,
// messages, data.

#include "tui/file_dialog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "tests/tui/temp_directory.h"
#include "tests/tui/test_app.h"
#include "tui/button.h"
#include "tui/file_info_pane.h"
#include "tui/file_list.h"
#include "tui/input_line.h"
#include "tui/text.h"

namespace tui::test {
namespace {

// The end row b.y is not included: bounds from row 1 to row 20 give 19 strings.
std::vector<std::string> rows(const Screen& screen, const TRect& r) {
  std::vector<std::string> out;
  for (int y = r.a.y; y < r.b.y; ++y) out.push_back(screen.text(r.a.x, y, r.width()));
  return out;
}

// The order of the list is kept: files first, then directories with a trailing slash, and "../"
// last.
std::vector<std::string> shownNames(const TFileDialog& dialog) {
  std::vector<std::string> names;
  for (const DirectoryEntry& e : dialog.fileList()->entries()) names.push_back(e.displayName());
  return names;
}

// A prepared directory, current while the test runs, and an application.
struct FileDialogFixture {
  TempDirectory dir;
  // A pointer, because the directory can become current only after the constructor has filled it.
  // Members are destroyed in reverse order, so this one goes before dir and nothing stays inside a
  // directory being removed.
  std::unique_ptr<CurrentDirectory> inside;
  MemoryTerminal terminal{80, 25};
  TestApp app{terminal};

  FileDialogFixture() {
    dir.file("PROG.ASM", "12345");
    dir.file("notes.txt", "abc");
    dir.file("sub/INNER.ASM");
    dir.directory("sub/deep");
    // The fixed time, with the five bytes written above, makes the information line predictable:
    // size 5 and "Feb  3, 2024   1:05pm". The path ends in a slash, so names are simply appended
    // to it.
    setLocalTime(dir.path() + "PROG.ASM", 2024, 2, 3, 13, 5);
    inside = std::make_unique<CurrentDirectory>(dir.path());
  }
  // The caller keeps ownership. ExecView gets a plain pointer, and the dialog can still be asked
  // for its data after it has closed.
  std::unique_ptr<TFileDialog> dialog(std::uint16_t options = fdOKButton) {
    return std::make_unique<TFileDialog>("*.*", "Save file as", "~N~ame", options, 101);
  }
  /// Types the name into the field and confirms it with Enter.
  void confirm(TFileDialog& d, const std::string& name) {
    // Nothing happens until ExecView reads the queue. The name is captured by copy, since the
    // argument may be gone by then; the dialog is captured by reference and must live that long.
    terminal.pushProbe([&d, name] { d.fileName()->SetText(name); });
    terminal.pushKey(kbEnter);
  }
  std::string screenText() { return app.screen().allText(); }
};

TEST(FileDialog, EnglishLayoutAndTexts) {
  FileDialogFixture f;
  auto d = f.dialog();
  std::vector<std::string> shown;
  // The bounds are relative to the desktop, which starts one row below the top of the screen; the
  // move turns them into screen rows.
  f.terminal.pushProbe([&] { shown = rows(f.app.screen(), d->GetBounds().Move(0, 1)); });
  f.app.deskTop()->ExecView(d.get());
  std::string pathRow = "║ " + f.dir.path() + "*.*";
  // The temporary path differs in length from run to run, so the row is filled up to column 48,
  // where the frame closes a width of 49. textWidth counts columns, while the frame character
  // takes several bytes.
  pathRow += std::string(static_cast<std::size_t>(48 - textWidth(pathRow)), ' ') + "║";
  EXPECT_EQ(shown, (std::vector<std::string>{
                       "╔═[■]════════════ Save file as ═════════════════╗",
                       "║                                               ║",
                       "║  Name                                         ║",
                       "║   *.*                        ▐↓▌     OK    ▄  ║",
                       "║                                   ▀▀▀▀▀▀▀▀▀▀  ║",
                       "║  Files                                        ║",
                       "║   PROG.ASM      │                  Cancel  ▄  ║",
                       "║   notes.txt     │                 ▀▀▀▀▀▀▀▀▀▀  ║",
                       "║   sub/          │                             ║",
                       "║   ../           │                             ║",
                       "║                 │                             ║",
                       "║                 │                             ║",
                       "║                 │                             ║",
                       "║                 │                             ║",
                       "║  ◄■▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒►              ║",
                       "║                                               ║",
                       pathRow,
                       "║ PROG.ASM     5         Feb  3, 2024   1:05pm  ║",
                       "╚═══════════════════════════════════════════════╝",
                   }));
  EXPECT_EQ(d->GetBounds(), TRect(15, 1, 64, 20));
}

// The buttons stand three rows apart, starting at row 3. Cancel is there without an option, after
// the buttons asked for but ahead of Help. The tildes are part of the title and enclose the
// highlighted letter.
TEST(FileDialog, ButtonsFollowTheOptions) {
  struct Case {
    std::uint16_t options;
    std::vector<std::string> buttons;  // title at its row, the first one the default
  };
  const Case cases[] = {
      {fdOKButton, {"O~K~ 3", "Cancel 6"}},
      {fdOpenButton, {"~O~pen 3", "Cancel 6"}},
      {fdOpenButton | fdReplaceButton | fdClearButton | fdHelpButton,
       {"~O~pen 3", "~R~eplace 6", "~C~lear 9", "Cancel 12", "Help 15"}},
      {fdOKButton | fdClearButton, {"O~K~ 3", "~C~lear 6", "Cancel 9"}},
  };
  FileDialogFixture f;
  for (const Case& c : cases) {
    auto d = f.dialog(c.options);
    std::vector<std::string> buttons;
    bool firstIsDefault = false;
    for (TView* v : d->subviews()) {
      if (auto* b = dynamic_cast<TButton*>(v)) {
        // Checked only while the list is still empty, that is, for the first button found.
        if (buttons.empty()) firstIsDefault = (b->flags() & bfDefault) != 0;
        buttons.push_back(b->title() + " " + std::to_string(b->origin().y));
      }
    }
    EXPECT_EQ(buttons, c.buttons) << c.options;
    EXPECT_TRUE(firstIsDefault) << c.options;
  }
}

TEST(FileDialog, TypedNamesChangeTheListOrChooseAFile) {
  struct Case {
    std::string typed;
    std::vector<std::string> list;  // what is listed afterwards
    std::string field;              // what the name field holds afterwards
    std::string directory;          // relative to the prepared directory
  };
  const Case cases[] = {
      {"sub", {"INNER.ASM", "deep/", "../"}, "*.*", "sub/"},
      {"sub/", {"INNER.ASM", "deep/", "../"}, "*.*", "sub/"},
      {"*.txt", {"notes.txt", "sub/", "../"}, "*.txt", ""},
      {"*.ASM", {"PROG.ASM", "sub/", "../"}, "*.ASM", ""},
      {"sub/*.asm", {"INNER.ASM", "deep/", "../"}, "*.asm", "sub/"},
      {"sub/deep/..", {"INNER.ASM", "deep/", "../"}, "*.*", "sub/"},
  };
  for (const Case& c : cases) {
    FileDialogFixture f;
    auto d = f.dialog();
    std::vector<std::string> list;
    std::string field;
    std::string directory;
    // ExecView returns only when the dialog closes, so the whole script, including the probe that
    // looks at the result, must be queued before the call.
    f.confirm(*d, c.typed);
    f.terminal.pushProbe([&] {
      list = shownNames(*d);
      field = d->fileName()->data();
      directory = d->directory();
    });
    f.terminal.pushKey(kbEsc);
    EXPECT_EQ(f.app.deskTop()->ExecView(d.get()), cmCancel) << c.typed;
    EXPECT_EQ(list, c.list) << c.typed;
    EXPECT_EQ(field, c.field) << c.typed;
    EXPECT_EQ(directory, f.dir.path() + c.directory) << c.typed;
  }
}

// "new.asm" does not exist and is accepted all the same, as saving needs. "../PROG.ASM" typed in
// sub/ comes back without the "..", as a path straight to the file.
TEST(FileDialog, AFileNameGivesItsFullPathRelativeToTheDirectoryShown) {
  struct Case {
    std::string typed;
    std::string path;  // relative to the prepared directory
  };
  const Case cases[] = {
      {"INNER.ASM", "sub/INNER.ASM"},
      {"new.asm", "sub/new.asm"},
      {"../PROG.ASM", "PROG.ASM"},
      {"deep/x", "sub/deep/x"},
  };
  for (const Case& c : cases) {
    FileDialogFixture f;
    auto d = f.dialog();
    // The first name moves the dialog into sub/, so the second is resolved from there and not from
    // the process's current directory.
    f.confirm(*d, "sub");
    f.confirm(*d, c.typed);
    EXPECT_EQ(f.app.deskTop()->ExecView(d.get()), cmFileOpen) << c.typed;
    DataRecord data;
    d->GetData(data);
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(std::get<std::string>(data[0]), f.dir.path() + c.path) << c.typed;
  }
}

// What stands behind the last slash decides the message: with nothing or a mask there, the
// directory is blamed, and with a plain name, the file name. A mask in the directory part is
// refused as a file name too.
TEST(FileDialog, BadNamesAreRefusedWithAMessageAndTheDialogGoesOn) {
  struct Case {
    std::string typed;
    std::string message;
  };
  const Case cases[] = {
      {"missing/", "Invalid drive or directory."},
      {"missing/*.asm", "Invalid drive or directory."},
      {"missing/x.asm", "Invalid file name."},
      {"*/x.asm", "Invalid file name."},
  };
  for (const Case& c : cases) {
    FileDialogFixture f;
    auto d = f.dialog();
    std::string box;
    std::vector<std::string> list;
    f.confirm(*d, c.typed);
    f.terminal.pushProbe([&] { box = f.app.screen().text(20, 10, 40); });
    f.terminal.pushKey(kbEnter);  // closes the message box
    // Going into sub/ afterwards shows that the refused name has not changed the directory, as the
    // name is relative.
    f.confirm(*d, "sub");
    f.terminal.pushProbe([&] { list = shownNames(*d); });
    f.terminal.pushKey(kbEsc);
    f.app.deskTop()->ExecView(d.get());
    // The box is 40 columns wide: 3 for the left edge, 36 for the message with its padding and 1
    // for the right edge. "Invalid file name." has 18 characters and gets 18 spaces.
    EXPECT_EQ(box, "║  " + c.message + std::string(36 - c.message.size(), ' ') + "║") << c.typed;
    EXPECT_EQ(list, (std::vector<std::string>{"INNER.ASM", "deep/", "../"})) << c.typed;
  }
}

// This directory exists, so the failure shows up only on reading it. By then the dialog must not
// have given up its old list or directory.
TEST(FileDialog, AnUnreadableDirectoryLeavesTheListAsItWas) {
  // Permission bits do not stop the superuser, so the directory would be readable after all.
  if (geteuid() == 0) GTEST_SKIP() << "the superuser reads every directory";
  FileDialogFixture f;
  f.dir.directory("closed");
  ASSERT_EQ(chmod((f.dir.path() + "closed").c_str(), 0), 0);
  auto d = f.dialog();
  bool said = false;
  std::vector<std::string> list;
  f.confirm(*d, "closed");
  f.terminal.pushProbe(
      [&] { said = f.screenText().find("Invalid drive or directory.") != std::string::npos; });
  f.terminal.pushKey(kbEnter);
  f.terminal.pushProbe([&] { list = shownNames(*d); });
  f.terminal.pushKey(kbEsc);
  f.app.deskTop()->ExecView(d.get());
  EXPECT_TRUE(said);
  EXPECT_EQ(list, (std::vector<std::string>{"PROG.ASM", "notes.txt", "closed/", "sub/", "../"}));
  EXPECT_EQ(d->directory(), f.dir.path());
}

TEST(FileDialog, IntoASubdirectoryAndBackFromTheList) {
  FileDialogFixture f;
  auto d = f.dialog();
  std::vector<std::string> inSub;
  std::string fieldOnSub;
  std::string info;
  std::vector<std::string> back;
  f.terminal.pushKey(kbTab);
  f.terminal.pushChar(U's');
  f.terminal.pushProbe([&] { fieldOnSub = d->fileName()->data(); });
  f.terminal.pushKey(kbEnter);
  f.terminal.pushProbe([&] {
    inSub = shownNames(*d);
    info = d->infoPane()->infoLine();
  });
  // The list still has the focus after the change of directory, so no second Tab is needed. The
  // dot jumps to "../", and Enter goes back up.
  f.terminal.pushChar(U'.');
  f.terminal.pushKey(kbEnter);
  f.terminal.pushProbe([&] { back = shownNames(*d); });
  f.terminal.pushKey(kbHome);  // PROG.ASM
  f.terminal.pushKey(kbEnter);
  EXPECT_EQ(f.app.deskTop()->ExecView(d.get()), cmFileOpen);
  EXPECT_EQ(fieldOnSub, "sub/*.*");
  EXPECT_EQ(inSub, (std::vector<std::string>{"INNER.ASM", "deep/", "../"}));
  EXPECT_EQ(info.substr(0, 14), " INNER.ASM    ");
  EXPECT_EQ(back, (std::vector<std::string>{"PROG.ASM", "notes.txt", "sub/", "../"}));
  DataRecord data;
  d->GetData(data);
  EXPECT_EQ(std::get<std::string>(data[0]), f.dir.path() + "PROG.ASM");
}

TEST(FileDialog, ADoubleClickOnADirectoryListsIt) {
  FileDialogFixture f;
  auto d = f.dialog();
  std::vector<std::string> list;
  std::string pane;
  // Once the dialog is on the desktop: a click and a double click on the
  // third entry, sub/, at column 1 of the list's third row.
  TPoint sub;
  // The clicks are queued from inside a probe because the entry's screen position is known only
  // while the dialog is on the desktop. The inner probe is queued after them and so sees the new
  // list.
  f.terminal.pushProbe([&] {
    sub = d->fileList()->MakeGlobal(TPoint{1, 2});
    f.terminal.push(makeMouseEvent(evMouseDown, sub));
    f.terminal.push(makeMouseEvent(evMouseUp, sub));
    f.terminal.push(makeMouseEvent(evMouseDown, sub, true));
    f.terminal.push(makeMouseEvent(evMouseUp, sub));
    f.terminal.pushProbe([&] {
      list = shownNames(*d);
      // The path is on row 16 of the dialog, from column 2; the extra 1 is the desktop's offset on
      // the screen.
      pane = f.app.screen().text(d->origin().x + 2, d->origin().y + 1 + 16, 40);
    });
    f.terminal.pushKey(kbEsc);
  });
  f.app.deskTop()->ExecView(d.get());
  EXPECT_EQ(list, (std::vector<std::string>{"INNER.ASM", "deep/", "../"}));
  EXPECT_EQ(pane.substr(0, f.dir.path().size() + 7), f.dir.path() + "sub/*.*");
}

TEST(FileDialog, DataLoadsTheNameField) {
  FileDialogFixture f;
  auto d = f.dialog();
  d->SetData(DataRecord{std::string("sub/*.ASM")});
  EXPECT_EQ(d->fileName()->data(), "sub/*.ASM");
  EXPECT_EQ(d->directory(), f.dir.path() + "sub/");
  EXPECT_EQ(shownNames(*d), (std::vector<std::string>{"INNER.ASM", "deep/", "../"}));
  d->SetData(DataRecord{std::uint32_t{3}});  // a field of another kind changes nothing
  EXPECT_EQ(d->fileName()->data(), "sub/*.ASM");
  EXPECT_EQ(d->DataSize(), 1u);
}

}  // namespace
}  // namespace tui::test
