#include "tui/file_editor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/tui/editor_fixture.h"
#include "tests/tui/temp_directory.h"
#include "tui/commands.h"
#include "tui/message_box.h"

namespace tui {
namespace {

using test::EditorFixture;
using test::TempDirectory;

// Binary mode keeps line ends untranslated. A file that cannot be opened reads as an empty string,
// so use exists() to tell a missing file from an empty one.
std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool exists(const std::string& path) { return std::filesystem::exists(path); }

/// A writer whose writes fail (a full disk), or whose files cannot be made
/// nor opened.
class FailingWriter : public FileWriter {
 public:
  explicit FailingWriter(bool failCreate) : failCreate_(failCreate) {}
  int createNew(const std::string& path) override {
    return failCreate_ ? -1 : FileWriter::createNew(path);
  }
  int openExisting(const std::string& path) override {
    return failCreate_ ? -1 : FileWriter::openExisting(path);
  }
  bool writeAll(int /*fd*/, std::string_view /*bytes*/) override { return false; }

 private:
  bool failCreate_;
};

// push only queues the event and run handles it. Dialogs open inside run, so their answers have to
// be queued before this is called.
void command(EditorFixture& f, std::uint16_t c) {
  f.push(makeMessageEvent(evCommand, c));
  f.run();
}

TEST(FileEditor, LoadsTheFileByteForByte) {
  TempDirectory dir;
  // Mixes CRLF, a lone CR and a lone LF, two bytes that cannot occur in UTF-8, and a last line
  // without an end. Any conversion while loading would change the text and fail the comparison.
  const std::string bytes = "a\r\nb\rc\n\xff\xfe no final line end";
  dir.file("PROG.ASM", bytes);
  EditorFixture f(dir.path() + "PROG.ASM");
  ASSERT_NE(f.editor, nullptr);
  EXPECT_EQ(f.editor->state().buffer().text(), bytes);
  EXPECT_EQ(f.editor->fileName(), dir.path() + "PROG.ASM");
  EXPECT_EQ(f.window->GetTitle(200), dir.path() + "PROG.ASM");
  EXPECT_FALSE(f.editor->modified());
  EXPECT_TRUE(f.asked.empty());
}

TEST(FileEditor, AFileThatCannotBeReadOpensNoWindow) {
  TempDirectory dir;
  dir.directory("SUB");
  // One path does not exist, the other exists but is a directory. Both have to end in the same
  // read error.
  for (const std::string name : {"MISSING.ASM", "SUB"}) {
    EditorFixture f(dir.path() + name);
    EXPECT_EQ(f.window, nullptr) << name;
    // Must be an ASSERT: the next line reads asked[0], which does not exist if no dialog came up.
    ASSERT_EQ(f.kinds(), std::vector<EditorDialogKind>{edReadError}) << name;
    EXPECT_EQ(f.asked[0].args.fileName, dir.path() + name);
  }
}

TEST(FileEditor, TheStandardDialogSaysErrorReadingFile) {
  TempDirectory dir;
  EditorFixture f;
  // Set after the fixture is built, so that the real message box opens in place of a recorded
  // answer.
  EditorDialog = StdEditorDialog;
  std::string shown;
  // The box opens and waits while the window is being constructed, so the probe and the key are
  // queued first. The probe copies the screen while the box is up, then Enter closes it.
  f.terminal.pushProbe([&] { shown = f.app.screen().allText(); });
  f.terminal.pushKey(kbEnter);
  TEditWindow window(TRect(0, 0, 40, 10), dir.path() + "NONE.ASM", 1);
  // A constructor cannot return a failure, so the failed load shows up as a window that is not
  // valid.
  EXPECT_FALSE(window.Valid(cmValid));
  // The box is titled "Error"; the name is too long for the first line.
  EXPECT_NE(shown.find("═ Error ═"), std::string::npos) << shown;
  EXPECT_NE(shown.find("║  Error reading file "), std::string::npos) << shown;
  EXPECT_NE(shown.find("║  " + dir.path() + "NONE.ASM. "), std::string::npos) << shown;
}

TEST(FileEditor, SaveKeepsTheOldVersionAsBak) {
  TempDirectory dir;
  dir.file("PROG.ASM", "old\n");
  dir.file("PROG.BAK", "older\n");
  EditorFixture f(dir.path() + "PROG.ASM");
  // The cursor starts at the top of the text, so typing "new " in front of "old\n" gives "new
  // old\n".
  f.press("new ");
  EXPECT_TRUE(f.editor->modified());
  command(f, cmSave);
  EXPECT_EQ(contents(dir.path() + "PROG.ASM"), "new old\n");
  // The backup holds what PROG.ASM had before this save. The "older" text that was in PROG.BAK is
  // gone: one generation is kept.
  EXPECT_EQ(contents(dir.path() + "PROG.BAK"), "old\n");
  EXPECT_FALSE(f.editor->modified());
  EXPECT_TRUE(f.asked.empty());
  // Without an extension the backup gets one.
  dir.file("PROG", "x");
  // PROG and PROG.ASM share the backup name PROG.BAK, so this save replaces the backup checked
  // above with "x".
  EditorFixture g(dir.path() + "PROG");
  g.press("y");
  command(g, cmSave);
  EXPECT_EQ(contents(dir.path() + "PROG"), "yx");
  EXPECT_EQ(contents(dir.path() + "PROG.BAK"), "x");
}

TEST(FileEditor, SavingAnUntitledTextAsksForAName) {
  TempDirectory dir;
  // The relative name "NEW.ASM" typed below resolves against the current directory, which
  // therefore has to be the temporary one. Declared after dir, so it is destroyed first.
  test::CurrentDirectory here(dir.path());
  EditorFixture f;
  f.press("text");
  // Cancelled: nothing written, still modified.
  command(f, cmSave);
  // No answer was queued, and the fixture then lets the dialog end as cancelled.
  EXPECT_EQ(f.kinds(), std::vector<EditorDialogKind>{edSaveAs});
  EXPECT_TRUE(f.editor->modified());
  EXPECT_EQ(f.window->GetTitle(100), "Untitled");
  // Named: saved under the full name, which becomes the title.
  EditorDialogArgs named;
  named.fileName = "NEW.ASM";
  // A name dialog needs both queues: the arguments it hands back here, and the command it ends
  // with in f.answers.
  f.dialogAnswers.push_back(named);
  f.answers.push_back(cmOK);
  command(f, cmSave);
  EXPECT_EQ(contents(dir.path() + "NEW.ASM"), "text");
  // There was no earlier NEW.ASM, so there is nothing to back up.
  EXPECT_FALSE(exists(dir.path() + "NEW.BAK"));
  EXPECT_EQ(f.window->GetTitle(100), dir.path() + "NEW.ASM");
  EXPECT_FALSE(f.editor->modified());
  // Save as always asks, even with a name.
  f.asked.clear();
  f.press("!");
  named.fileName = dir.path() + "OTHER.ASM";
  f.dialogAnswers.push_back(named);
  f.answers.push_back(cmOK);
  command(f, cmSaveAs);
  EXPECT_EQ(f.kinds(), std::vector<EditorDialogKind>{edSaveAs});
  // The dialog is offered the current full name as its starting value.
  EXPECT_EQ(f.asked[0].args.fileName, dir.path() + "NEW.ASM");
  EXPECT_EQ(contents(dir.path() + "OTHER.ASM"), "text!");
  // Save as writes the new file and leaves the old one as last saved, without the "!".
  EXPECT_EQ(contents(dir.path() + "NEW.ASM"), "text");
  EXPECT_EQ(f.editor->fileName(), dir.path() + "OTHER.ASM");
}

TEST(FileEditor, AFailedSaveLeavesTheTextModifiedAndTheFileAlone) {
  TempDirectory dir;
  dir.file("PROG.ASM", "old\n");
  // The failing step decides the report: with failCreate false the temporary file is made and
  // writeAll fails, giving edWriteError; with true createTemporary returns -1, giving
  // edCreateError.
  const struct {
    bool failCreate;
    EditorDialogKind report;
  } cases[] = {{false, edWriteError}, {true, edCreateError}};
  for (const auto& c : cases) {
    EditorFixture f(dir.path() + "PROG.ASM");
    FailingWriter writer(c.failCreate);
    // The editor is given a pointer, so the writer has to outlive the save below.
    f.editor->SetWriter(&writer);
    f.press("new ");
    command(f, cmSave);
    ASSERT_EQ(f.kinds(), std::vector<EditorDialogKind>{c.report}) << c.failCreate;
    EXPECT_EQ(f.asked[0].args.fileName, dir.path() + "PROG.ASM");
    EXPECT_TRUE(f.editor->modified());
    EXPECT_EQ(contents(dir.path() + "PROG.ASM"), "old\n");
    EXPECT_FALSE(exists(dir.path() + "PROG.BAK"));
    // A default-constructed directory_iterator is the end, so this counts the entries. One means
    // just PROG.ASM: neither a temporary file nor a backup was left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
  }
}

/// Another program writes the file: a new inode, size and time.
void writeBehindTheEditorsBack(const std::string& path, const std::string& text) {
  const std::string other = path + ".other";
  std::ofstream(other, std::ios::binary) << text;
  std::filesystem::rename(other, path);
}

TEST(FileEditor, AFileChangedOnDiskIsOverwrittenOnlyAfterAYes) {
  TempDirectory dir;
  const struct {
    std::uint16_t answer;
    std::string file;
    bool modified;
  } cases[] = {
      {cmNo, "theirs\n", true}, {cmCancel, "theirs\n", true}, {cmYes, "mine old\n", false}};
  for (const auto& c : cases) {
    dir.file("PROG.ASM", "old\n");
    EditorFixture f(dir.path() + "PROG.ASM");
    f.press("mine ");
    writeBehindTheEditorsBack(dir.path() + "PROG.ASM", "theirs\n");
    f.answers.push_back(c.answer);
    command(f, cmSave);
    ASSERT_EQ(f.kinds(), std::vector<EditorDialogKind>{edFileChanged}) << c.answer;
    EXPECT_EQ(f.asked[0].args.fileName, dir.path() + "PROG.ASM");
    EXPECT_EQ(contents(dir.path() + "PROG.ASM"), c.file) << c.answer;
    EXPECT_EQ(f.editor->modified(), c.modified) << c.answer;
    // Once saved, the file is this editor's again: the next save does not ask.
    if (c.answer != cmYes) continue;
    f.asked.clear();
    f.press("!");
    command(f, cmSave);
    EXPECT_TRUE(f.asked.empty());
    EXPECT_EQ(contents(dir.path() + "PROG.ASM"), "mine !old\n");
  }
}

TEST(FileEditor, SavedOnDiskWhileNeitherTheTextNorTheFileChanged) {
  TempDirectory dir;
  dir.file("PROG.ASM", "old\n");
  EditorFixture f(dir.path() + "PROG.ASM");
  EXPECT_TRUE(f.editor->SavedOnDisk());
  f.press("x");
  EXPECT_FALSE(f.editor->SavedOnDisk());
  command(f, cmSave);
  EXPECT_TRUE(f.editor->SavedOnDisk());
  writeBehindTheEditorsBack(dir.path() + "PROG.ASM", "theirs\n");
  EXPECT_FALSE(f.editor->SavedOnDisk());
  std::filesystem::remove(dir.path() + "PROG.ASM");
  EXPECT_FALSE(f.editor->SavedOnDisk());
  EditorFixture untitled;
  EXPECT_FALSE(untitled.editor->SavedOnDisk());
}

TEST(FileEditor, AFailedSaveAsKeepsTheOldName) {
  TempDirectory dir;
  dir.file("PROG.ASM", "old\n");
  EditorFixture f(dir.path() + "PROG.ASM");
  FailingWriter writer(true);
  f.editor->SetWriter(&writer);
  f.press("x");
  EditorDialogArgs named;
  named.fileName = dir.path() + "ELSE.ASM";
  f.dialogAnswers.push_back(named);
  f.answers.push_back(cmOK);
  command(f, cmSaveAs);
  // The name dialog succeeds and the save after it fails, so the error names ELSE.ASM. The editor
  // may take over the new name only once the file is written; otherwise a later plain save would
  // go to the wrong file.
  EXPECT_EQ(f.kinds(), (std::vector<EditorDialogKind>{edSaveAs, edCreateError}));
  EXPECT_EQ(f.asked[1].args.fileName, dir.path() + "ELSE.ASM");
  EXPECT_EQ(f.editor->fileName(), dir.path() + "PROG.ASM");
  EXPECT_TRUE(f.editor->modified());
}

TEST(FileEditor, ClosingAModifiedTextAsks) {
  TempDirectory dir;
  const struct {
    std::uint16_t answer;
    bool closed;
    std::string file;
  } cases[] = {
      {cmYes, true, "new old\n"},
      {cmNo, true, "old\n"},
      {cmCancel, false, "old\n"},
  };
  for (const auto& c : cases) {
    // Written anew for each case, because the cmYes round leaves "new old\n" behind.
    dir.file("PROG.ASM", "old\n");
    EditorFixture f(dir.path() + "PROG.ASM");
    f.press("new ");
    f.answers.push_back(c.answer);
    command(f, cmClose);
    ASSERT_EQ(f.kinds(), std::vector<EditorDialogKind>{edSaveModify}) << c.answer;
    EXPECT_EQ(f.asked[0].args.fileName, dir.path() + "PROG.ASM");
    // Only cmCancel keeps the window on the desktop. cmNo closes it as cmYes does, but drops the
    // typed text.
    EXPECT_EQ(f.app.deskTop()->Contains(f.window), !c.closed) << c.answer;
    EXPECT_EQ(contents(dir.path() + "PROG.ASM"), c.file) << c.answer;
  }
  // An unmodified text closes without a question.
  EditorFixture f(dir.path() + "PROG.ASM");
  command(f, cmClose);
  EXPECT_TRUE(f.asked.empty());
  EXPECT_FALSE(f.app.deskTop()->Contains(f.window));
}

TEST(FileEditor, ClosingAnUntitledTextAsksToSaveIt) {
  TempDirectory dir;
  EditorFixture f;
  f.press("x");
  // Yes, then the name dialog cancelled: the window stays.
  f.answers = {cmYes, cmCancel};
  // The answers are used in order: cmYes for the save question, cmCancel for the name dialog that
  // follows. A cancelled save must also cancel the close, or the text would be lost.
  command(f, cmClose);
  EXPECT_EQ(f.kinds(), (std::vector<EditorDialogKind>{edSaveUntitled, edSaveAs}));
  EXPECT_TRUE(f.app.deskTop()->Contains(f.window));
  // Yes and a name: saved and closed.
  f.asked.clear();
  EditorDialogArgs named;
  named.fileName = dir.path() + "U.ASM";
  f.dialogAnswers.push_back(named);
  f.answers = {cmYes, cmOK};
  command(f, cmClose);
  EXPECT_EQ(contents(dir.path() + "U.ASM"), "x");
  EXPECT_FALSE(f.app.deskTop()->Contains(f.window));
}

TEST(FileEditor, QuittingAsksEveryModifiedEditorAndCancelStopsIt) {
  EditorFixture f;
  auto* second = new TEditWindow(f.app.deskTop()->GetExtent(), "", 2);
  f.app.deskTop()->Insert(second);
  // Keys go to the selected window, so selecting each in turn leaves "a" in the first and "b" in
  // the second.
  f.window->Select();
  f.press("a");
  second->Select();
  f.press("b");
  // The first asked says No, the second Cancel: no quit, and both texts
  // are still modified (the next quit asks both again).
  f.answers = {cmNo, cmCancel};
  // Queued without running, so that the key pressed next stands behind the quit in the queue. If
  // the key reaches the text, the application went on; if not, it ended.
  f.push(makeMessageEvent(evCommand, cmQuit));
  f.press("c");
  EXPECT_EQ(f.kinds(), (std::vector<EditorDialogKind>{edSaveUntitled, edSaveUntitled}));
  EXPECT_TRUE(f.editor->modified());
  EXPECT_TRUE(second->editor()->modified());
  // The "c" arrived, so the cancelled quit left the second window running and selected.
  EXPECT_EQ(second->editor()->state().buffer().text(), "bc");
  f.asked.clear();
  f.answers = {cmNo, cmNo};
  f.push(makeMessageEvent(evCommand, cmQuit));
  f.press("d");
  EXPECT_EQ(f.kinds(), (std::vector<EditorDialogKind>{edSaveUntitled, edSaveUntitled}));
  // The quit went through: the last key was never read.
  EXPECT_EQ(second->editor()->state().buffer().text(), "bc");
}

}  // namespace
}  // namespace tui
