// The environment's editor windows: numbering and its limit, opening files,
// the clipboard window, the shell, and emergency copies when the terminal
// goes away.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "asm/assembly_run.h"
#include "ide/ide_application.h"
#include "ide/progress_window.h"
#include "tests/tui/temp_directory.h"
#include "tui/desktop.h"
#include "tui/editor_dialog.h"
#include "tui/file_editor.h"
#include "tui/memory_terminal.h"

namespace quarnel {
namespace {

using namespace tui;

std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The visible editor windows of the desktop, front first.
std::vector<TEditWindow*> editorWindows(IdeApplication& app) {
  std::vector<TEditWindow*> out;
  for (auto it = app.deskTop()->subviews().rbegin(); it != app.deskTop()->subviews().rend(); ++it) {
    auto* w = dynamic_cast<TEditWindow*>(*it);
    if (w != nullptr && w->GetState(sfVisible)) out.push_back(w);
  }
  return out;
}

/// An environment past its about box, whose editor questions and reports a
/// test answers.
struct Ide {
  Ide() : terminal(80, 25) {
    terminal.pushKey(kbEnter);
    app = std::make_unique<IdeApplication>(terminal);
    EditorDialog = [this](EditorDialogKind kind, EditorDialogArgs& args) -> std::uint16_t {
      asked.push_back(kind);
      askedName.push_back(args.fileName);
      return answer;
    };
  }
  ~Ide() { EditorDialog = defEditorDialog; }

  MemoryTerminal terminal;
  std::unique_ptr<IdeApplication> app;
  std::vector<EditorDialogKind> asked;
  std::vector<std::string> askedName;
  std::uint16_t answer = cmCancel;
};

TEST(EditorWindows, NouveauNumbersWindowsOneToNineAndNeverAgain) {
  Ide ide;
  IdeApplication& app = *ide.app;
  for (int i = 1; i <= 9; ++i) app.newWindow();
  std::vector<TEditWindow*> windows = editorWindows(app);
  ASSERT_EQ(windows.size(), 9u);
  for (int i = 0; i < 9; ++i) {
    // Front first: the last one made is in front, with number 9.
    EXPECT_EQ(windows[static_cast<std::size_t>(i)]->number(), 9 - i);
    EXPECT_EQ(windows[static_cast<std::size_t>(i)]->GetTitle(80), "Untitled");
    EXPECT_EQ(windows[static_cast<std::size_t>(i)]->GetBounds(), app.deskTop()->GetExtent());
  }
  EXPECT_EQ(app.windowCount(), 9);

  // The tenth shows the warning box, also once every window is closed.
  std::string box;
  auto readBox = [&] {
    box.clear();
    for (int y = 8; y < 17; ++y) box += app.screen().text(20, y, 40) + "|";
  };
  ide.terminal.pushProbe(readBox);
  ide.terminal.pushKey(kbEnter);
  app.newWindow();
  EXPECT_NE(box.find("IMPOSSIBLE"), std::string::npos) << box;
  EXPECT_NE(box.find("Le Maximum de fenetres ouvertes est"), std::string::npos) << box;
  EXPECT_NE(box.find("Warning"), std::string::npos) << box;
  for (TEditWindow* w : windows) w->Close();
  EXPECT_TRUE(editorWindows(app).empty());
  box.clear();
  ide.terminal.pushProbe(readBox);
  ide.terminal.pushKey(kbEnter);
  app.newWindow();
  EXPECT_NE(box.find("IMPOSSIBLE"), std::string::npos) << box;
  EXPECT_TRUE(editorWindows(app).empty());
  EXPECT_EQ(app.windowCount(), 9);
}

TEST(EditorWindows, AFileThatCannotBeReadOpensNothingButUsesANumber) {
  Ide ide;
  test::TempDirectory dir;
  const std::string missing = dir.path() + "MISSING.ASM";
  ide.app->openChosenFile(missing);
  EXPECT_TRUE(editorWindows(*ide.app).empty());
  EXPECT_EQ(ide.asked, std::vector<EditorDialogKind>{edReadError});
  EXPECT_EQ(ide.askedName.back(), missing);
  EXPECT_EQ(ide.app->windowCount(), 1);
  // A directory is not a text either.
  ide.app->openChosenFile(dir.path());
  EXPECT_TRUE(editorWindows(*ide.app).empty());
  EXPECT_EQ(ide.app->windowCount(), 2);
}

TEST(EditorWindows, OpeningAFileShowsItUnderItsFullName) {
  Ide ide;
  test::TempDirectory dir;
  const std::string name = dir.path() + "PROG.ASM";
  { std::ofstream(name, std::ios::binary) << "  A=0 W\r\n  RTN"; }
  ide.app->openChosenFile(name);
  std::vector<TEditWindow*> windows = editorWindows(*ide.app);
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(windows[0]->GetTitle(200), name);
  EXPECT_EQ(windows[0]->number(), 1);
  EXPECT_EQ(windows[0]->editor()->state().buffer().text(), "  A=0 W\r\n  RTN");
  EXPECT_EQ(ide.app->deskTop()->current(), windows[0]);

  // Asked for again (the jump to an error of an include), the same window
  // comes to the front and no number is used.
  ide.app->newWindow();
  EXPECT_EQ(ide.app->showFile(name), windows[0]);
  EXPECT_EQ(ide.app->deskTop()->current(), windows[0]);
  EXPECT_EQ(ide.app->windowCount(), 2);
}

TEST(EditorWindows, LongNamesAreTakenWhole) {
  Ide ide;
  test::TempDirectory dir;
  // A path of some 400 characters, far past DOS's 79.
  std::string directory = dir.path();
  for (int i = 0; i < 6; ++i) directory += std::string(60, static_cast<char>('a' + i)) + "/";
  std::filesystem::create_directories(directory);
  const std::string name = directory + "PROG.ASM";
  { std::ofstream(name, std::ios::binary) << "  RTN\n"; }
  ide.app->openChosenFile(name);
  EXPECT_TRUE(ide.asked.empty());
  std::vector<TEditWindow*> windows = editorWindows(*ide.app);
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(windows[0]->editor()->fileName(), name);
  EXPECT_EQ(windows[0]->editor()->state().buffer().text(), "  RTN\n");
  // A name past the system's limit is not cut into another one either.
  const std::string tooLong = "/" + std::string(5000, 'a');
  ide.app->openChosenFile(tooLong);
  ASSERT_EQ(ide.askedName.size(), 1u);
  EXPECT_EQ(ide.askedName[0], tooLong);
}

TEST(EditorWindows, TheClipboardWindowIsShownAndHiddenWithItsText) {
  Ide ide;
  IdeApplication& app = *ide.app;
  app.newWindow();
  TFileEditor* editor = editorWindows(app)[0]->editor();
  editor->state().insertText("copied text");
  editor->state().lineStart(true);
  EXPECT_TRUE(editor->ClipCopy());
  app.showClipboard();
  std::vector<TEditWindow*> windows = editorWindows(app);
  ASSERT_EQ(windows.size(), 2u);
  EXPECT_EQ(windows[0], app.clipWindow());
  EXPECT_EQ(app.deskTop()->current(), app.clipWindow());
  EXPECT_EQ(app.clipWindow()->editor()->state().buffer().text(), "copied text");
  EXPECT_EQ(app.clipWindow()->number(), 0);

  // Closing hides it; shown again, its text is unchanged.
  app.clipWindow()->Close();
  EXPECT_FALSE(app.clipWindow()->GetState(sfVisible));
  EXPECT_EQ(TEditor::clipboard, app.clipWindow()->editor());
  app.showClipboard();
  EXPECT_TRUE(app.clipWindow()->GetState(sfVisible));
  EXPECT_EQ(app.clipWindow()->editor()->state().buffer().text(), "copied text");
  EXPECT_EQ(app.windowCount(), 1);
}

TEST(EditorWindows, WhenTheTerminalGoesAwayModifiedTextsAreKept) {
  Ide ide;
  test::TempDirectory dir;
  const std::string name = dir.path() + "PROG.ASM";
  { std::ofstream(name, std::ios::binary) << "on disk\n"; }
  ide.app->openChosenFile(name);
  editorWindows(*ide.app)[0]->editor()->state().insertText("changed ");
  ide.app->openChosenFile(name);  // a second window on the same file, unchanged
  ide.app->newWindow();
  editorWindows(*ide.app)[0]->editor()->state().insertText("untitled text");
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  ide.app->InputEnded();
  std::filesystem::current_path(before);
  EXPECT_EQ(contents(name + ".save"), "changed on disk\n");
  EXPECT_EQ(contents(name), "on disk\n");
  EXPECT_EQ(contents(dir.path() + "QUARNEL.save"), "untitled text");
  EXPECT_FALSE(std::filesystem::exists(name + ".save.1"));
}

TEST(EditorWindows, CompilingASavedTextToDiskWritesNoSave) {
  Ide ide;
  test::TempDirectory dir;
  const std::string name = dir.path() + "PROG.ASM";
  { std::ofstream(name, std::ios::binary) << "  GOVLNG #12345\n"; }
  { std::ofstream(dir.path() + "PROG.BAK", std::ios::binary) << "the version before\n"; }
  ide.app->openChosenFile(name);
  ide.app->compileActiveWindow(CompileMode::CompileToDisk);
  EXPECT_EQ(contents(dir.path() + "PROG.BAK"), "the version before\n");
  EXPECT_EQ(contents(dir.path() + "PROG.COD").substr(0, 8), "HPHP48-M");
  EXPECT_TRUE(ide.asked.empty());
  // Changed on disk since: the save asks; No saves nothing and compiles nothing.
  std::filesystem::remove(dir.path() + "PROG.COD");
  { std::ofstream(name, std::ios::binary) << "  GOVLNG #54321\n  NOP3\n"; }
  ide.answer = cmNo;
  ide.app->compileActiveWindow(CompileMode::CompileToDisk);
  EXPECT_EQ(ide.asked, std::vector<EditorDialogKind>{edFileChanged});
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "PROG.COD"));
  EXPECT_EQ(contents(dir.path() + "PROG.BAK"), "the version before\n");
}

TEST(EditorWindows, ASignalStopsARunAtItsNextLine) {
  Ide ide;
  test::TempDirectory dir;
  const std::string name = dir.path() + "LONG.ASM";
  {
    std::ofstream out(name, std::ios::binary);
    for (int i = 0; i < 100000; ++i) out << "  NOP3\n";
  }
  ide.app->openChosenFile(name);
  editorWindows(*ide.app)[0]->editor()->state().insertText("* changed\n");
  ide.answer = cmYes;
  ide.app->settings().linePauseCount = 0;
  // The first progress update finds the signal.
  ide.terminal.requestStop();
  AssemblySettings settings = ide.app->settings();
  settings.compileMode = CompileMode::CompileToDisk;
  DesktopProgress progress(*ide.app->deskTop());
  std::vector<std::string> shown;
  struct Sink final : MessageSink {
    explicit Sink(std::vector<std::string>& texts) : texts_(texts) {}
    void showMessage(const std::string& text) override { texts_.push_back(text); }
    std::vector<std::string>& texts_;
  } sink(shown);
  EXPECT_EQ(runAssembly(name, dir.path() + "LONG.COD", settings, sink, progress),
            RunOutcome::Stopped);
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(progress.texts().progressLine, "Ligne actuelle numero 1");
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "LONG.COD"));
  // Then the modified text is kept, as after any signal.
  ide.app->Run();
  ASSERT_EQ(ide.app->rescueCopies().size(), 1U);
  EXPECT_EQ(ide.app->rescueCopies()[0].copyName, name + ".save");
}

TEST(EditorWindows, QuittingAsksEveryModifiedEditor) {
  Ide ide;
  IdeApplication& app = *ide.app;
  app.newWindow();
  editorWindows(app)[0]->editor()->state().insertText("one");
  app.newWindow();
  editorWindows(app)[0]->editor()->state().insertText("two");
  // Cancel: the quit stops at the first question.
  ide.answer = cmCancel;
  EXPECT_FALSE(app.Valid(cmQuit));
  EXPECT_EQ(ide.asked, std::vector<EditorDialogKind>{edSaveUntitled});
  // No to each: both are asked, and the quit goes on.
  ide.asked.clear();
  ide.answer = cmNo;
  EXPECT_TRUE(app.Valid(cmQuit));
  EXPECT_EQ(ide.asked, (std::vector<EditorDialogKind>{edSaveUntitled, edSaveUntitled}));
}

TEST(EditorWindows, QuittingAsksTheFrontWindowFirst) {
  // The question about the window the user is looking at comes first, then
  // the ones behind it, front to back.
  Ide ide;
  test::TempDirectory dir;
  const std::string back = dir.path() + "BACK.ASM";
  const std::string front = dir.path() + "FRONT.ASM";
  { std::ofstream(back, std::ios::binary) << "  RTN\n"; }
  { std::ofstream(front, std::ios::binary) << "  RTN\n"; }
  ide.app->openChosenFile(back);
  ide.app->openChosenFile(front);
  for (TEditWindow* w : editorWindows(*ide.app)) w->editor()->state().insertText("X");
  ide.answer = cmNo;
  EXPECT_TRUE(ide.app->Valid(cmQuit));
  EXPECT_EQ(ide.askedName, (std::vector<std::string>{front, back}));
}

}  // namespace
}  // namespace quarnel
