// The compile commands against a fake host in a temporary current directory:
// the scratch file, saving, the runs they start, their boxes, CompileMode
// afterwards, and the cursor sent to the first error.

#include "ide/compile_command.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/asm/test_support.h"
#include "tests/current_directory.h"
#include "tests/fifo_guard.h"

namespace quarnel {
namespace {

using testing::CurrentDirectory;
using testing::RecordingSink;
using testing::TempDir;

// Binary mode keeps CR, LF and zero bytes as they are. The temporary stream truncates an older
// file and is closed at the end of the statement, so the content can be read back at once.
void writeFile(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

/// An editor window whose saves write its text as the platform editor does
/// (without the backup copy, which is the editor's own business).
class FakeEditor final : public CompileSource {
 public:
  std::string title() const override { return titleText; }
  bool hasFileName() const override { return named; }
  bool saveAs(std::string& savedName) override {
    calls.push_back("saveAs");
    if (!saveSucceeds) return false;
    writeFile(nameGiven, before + after);
    savedName = nameGiven;
    if (!forgetsName) {
      titleText = nameGiven;
      named = true;
    }
    return true;
  }
  bool saveFile() override {
    calls.push_back("saveFile");
    if (!saveSucceeds) return false;
    writeFile(titleText, before + after);
    return true;
  }
  bool savedOnDisk() const override { return upToDate; }
  TextBlocks text() const override { return {before, after}; }
  void moveCursorToLine(std::uint32_t line) override {
    calls.push_back("cursor " + std::to_string(line));
  }
  void markErrorLine(std::uint32_t line) override { marks.push_back(line); }

  std::string titleText = "Untitled";
  bool named = false;
  bool saveSucceeds = true;
  bool forgetsName = false;  ///< the clipboard's editor keeps no name
  bool upToDate = false;     ///< unmodified, and its file unchanged on disk
  std::string nameGiven;     ///< what the "Save file as" dialog answers
  std::string before;
  std::string after;
  std::vector<std::string> calls;
  std::vector<std::uint32_t> marks;  ///< the lines markErrorLine was given
};

// Text and kind are compared together, so a right message in the wrong kind of box fails a test.
struct Box {
  std::string text;
  BoxKind kind;
  friend bool operator==(const Box& a, const Box& b) {
    return a.text == b.text && a.kind == b.kind;
  }
};

// Lets GoogleTest print the boxes of a failed comparison in words rather than as raw bytes.
std::ostream& operator<<(std::ostream& out, const Box& box) {
  return out << (box.kind == BoxKind::Error ? "error: " : "information: ") << box.text;
}

class FakeHost final : public CompileHost {
 public:
  CurrentWindow currentWindow() override { return current; }
  // The request is recorded even when canOpen makes it fail, so a test can tell a refused file
  // from one that was never asked for.
  bool showFileLine(const std::string& fileName, std::uint32_t line) override {
    shown.push_back(fileName + ":" + std::to_string(line));
    return canOpen;
  }
  void showBox(const std::string& text, BoxKind kind) override { boxes.push_back({text, kind}); }

  CurrentWindow current;
  bool canOpen = true;
  std::vector<std::string> shown;
  std::vector<Box> boxes;
};

/// What a fake run was asked to do.
struct RunCall {
  // The names are copies, since the runner gets them by reference and the tests look at them after
  // the command has returned.
  std::string sourceName;
  std::string objectName;
  CompileMode mode;
  std::uint16_t linePauseCount;
};

// Each test gets a fresh directory, made the current one, and an unnamed editor as the active
// window. A test adjusts the editor, host or result, passes fakeRun() or realRun() to the command,
// and then checks what the fakes recorded.
class CompileCommand : public ::testing::Test {
 protected:
  CompileCommand() : here_(dir.path()) {
    settings.linePauseCount = defaultLinePauseCount;
    host.current = {WindowKind::Editor, &editor};
  }

  /// A run that records its call and answers `result`.
  AssemblyRunner fakeRun() {
    // The lambda reads result when it is called, not when it is made, and must not outlive the
    // fixture it points to.
    return [this](const std::string& source, const std::string& object, const AssemblySettings& s) {
      // The mode is recorded as the run sees it. The command sets it back to CompileWindow before
      // it returns, so settings no longer show it afterwards.
      calls.push_back({source, object, s.compileMode, s.linePauseCount});
      return result;
    };
  }
  /// The real run, its messages recorded.
  AssemblyRunner realRun() {
    return [this](const std::string& source, const std::string& object, const AssemblySettings& s) {
      calls.push_back({source, object, s.compileMode, s.linePauseCount});
      // Assembles for real with the caller's file names; the messages end up in sink, where the
      // tests compare the summary text.
      return runWithFirstError(source, object, s, sink, progress);
    };
  }

  TempDir dir;
  FakeEditor editor;
  FakeHost host;
  AssemblySettings settings;
  RunResult result;
  std::vector<RunCall> calls;
  RecordingSink sink;
  NoProgressWindow progress;

 private:
  // Declared after dir and so destroyed before it: the old current directory is back by the time
  // the temporary one goes away.
  CurrentDirectory here_;
};

TEST_F(CompileCommand, NoWindowAndACalculatorAnswerAlike) {
  for (WindowKind kind : {WindowKind::None, WindowKind::Calculator}) {
    for (CompileMode mode : {CompileMode::CompileWindow, CompileMode::CompileToDisk}) {
      SCOPED_TRACE(::testing::Message() << "kind " << int(kind) << " mode " << int(mode));
      host.boxes.clear();
      // There is no source to ask for text, so the kind of window alone must decide the answer.
      host.current = {kind, nullptr};
      compileActiveWindow(mode, host, settings, fakeRun());
      EXPECT_EQ(host.boxes,
                (std::vector<Box>{{"Aucun fichier a compiler ", BoxKind::Information}}));
      EXPECT_TRUE(calls.empty());
      EXPECT_EQ(settings.compileMode, CompileMode::CompileWindow);
      EXPECT_FALSE(std::filesystem::exists(dir.file("QUARTEMP.$$$")));
    }
  }
}

TEST_F(CompileCommand, CompileWindowAssemblesTheScratchCopyOfBothBlocks) {
  // An older, longer scratch file is truncated.
  dir.write("QUARTEMP.$$$", std::string(500, 'x'));
  // This block ends in CR and the next begins with LF, so a line break is split across the two.
  // The explicit lengths are needed for the zero byte in the second block, which would otherwise
  // end the string there.
  editor.before = std::string("\tGOVLNG 1\r\n:L\t GOTO L\r", 22);
  editor.after = std::string("\n\x00\x1A\xFF trailing blank \n", 20);
  compileActiveWindow(CompileMode::CompileWindow, host, settings, fakeRun());
  // Equality with the two blocks also shows that none of the 500 old bytes remain and that no byte
  // was translated.
  EXPECT_EQ(TempDir::read(dir.file("QUARTEMP.$$$")), editor.before + editor.after);
  ASSERT_EQ(calls.size(), 1u);
  // The names are relative, so both files belong to the current directory, which the fixture has
  // set to dir.
  EXPECT_EQ(calls[0].sourceName, "QUARTEMP.$$$");
  EXPECT_EQ(calls[0].objectName, "QUARTEMP.COD");
  EXPECT_EQ(calls[0].mode, CompileMode::CompileWindow);
  EXPECT_EQ(calls[0].linePauseCount, 40000);
  // The window is left as it was: nothing saved, no name, no box of ours.
  EXPECT_TRUE(editor.calls.empty());
  EXPECT_EQ(editor.titleText, "Untitled");
  EXPECT_TRUE(host.boxes.empty());
  EXPECT_EQ(settings.compileMode, CompileMode::CompileWindow);
}

TEST_F(CompileCommand, CompileWindowWritesNoObject) {
  // The operand #12345 is split between the blocks; anything written between them would break the
  // number, and the real assembler would report it.
  editor.before = "GOVLNG #12";
  editor.after = "345\r\n\r\n";
  compileActiveWindow(CompileMode::CompileWindow, host, settings, realRun());
  EXPECT_EQ(
      sink.texts,
      (std::vector<std::string>{"   Compilation(2 lignes): OK\r   Fichier: fenêtre courante"}));
  // The whole directory is listed, so an object file or a temporary file left by the run would
  // show up under any name.
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    files.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(files, (std::vector<std::string>{"QUARTEMP.$$$"}));
  EXPECT_EQ(settings.compileMode, CompileMode::CompileWindow);
}

/// The object of "GOVLNG #12345" as quarnel-asm writes it.
const std::string governObject("HPHP48-M\xCC\x2D\xC0\x00\x00\xD8\x45\x23\x01", 17);

TEST_F(CompileCommand, CompileToDiskSavesTheFileAndWritesItsObject) {
  // A full path here: the run must receive it unchanged and the object must land beside the
  // source, while the summary shows the bare file names.
  editor.titleText = dir.file("PROG.ASM");
  editor.named = true;
  editor.before = "GOVLNG ";
  editor.after = "#12345\r\n";
  compileActiveWindow(CompileMode::CompileToDisk, host, settings, realRun());
  EXPECT_EQ(editor.calls, (std::vector<std::string>{"saveFile"}));
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].sourceName, dir.file("PROG.ASM"));
  EXPECT_EQ(calls[0].objectName, dir.file("PROG.COD"));
  EXPECT_EQ(calls[0].mode, CompileMode::CompileToDisk);
  EXPECT_EQ(TempDir::read(dir.file("PROG.COD")), governObject);
  EXPECT_EQ(sink.texts,
            (std::vector<std::string>{"  Compilation(1 lignes): OK\r  Fichier Source: PROG.ASM\r"
                                      "  Fichier Objet:  PROG.COD"}));
  // Compiling to disk assembles the saved file itself, so no scratch copy appears.
  EXPECT_FALSE(std::filesystem::exists(dir.file("QUARTEMP.$$$")));
  EXPECT_EQ(settings.compileMode, CompileMode::CompileWindow);
}

TEST_F(CompileCommand, CompileToDiskOfASavedTextSavesNothingAndRuns) {
  editor.titleText = dir.file("PROG.ASM");
  writeFile(editor.titleText, "GOVLNG #12345\r\n");
  editor.named = true;
  editor.upToDate = true;
  compileActiveWindow(CompileMode::CompileToDisk, host, settings, realRun());
  EXPECT_TRUE(editor.calls.empty());
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].sourceName, dir.file("PROG.ASM"));
  EXPECT_EQ(TempDir::read(dir.file("PROG.COD")), governObject);
}

// Without a file name the command must ask for one through saveAs and then assemble the file just
// saved. The name given has no extension, so NEW is the source and NEW.COD the object.
TEST_F(CompileCommand, UntitledWindowsAndTheClipboardAreSavedUnderTheNameGiven) {
  struct Case {
    WindowKind kind;
    bool forgetsName;
  };
  for (const Case& c : {Case{WindowKind::Editor, false}, Case{WindowKind::Clipboard, true}}) {
    SCOPED_TRACE(::testing::Message() << "kind " << int(c.kind));
    calls.clear();
    editor.calls.clear();
    editor.titleText = c.kind == WindowKind::Clipboard ? "Clipboard" : "Untitled";
    editor.named = false;
    editor.forgetsName = c.forgetsName;
    editor.nameGiven = dir.file("NEW");
    editor.before = "GOVLNG #12345\r\n";
    host.current = {c.kind, &editor};
    compileActiveWindow(CompileMode::CompileToDisk, host, settings, realRun());
    EXPECT_EQ(editor.calls, (std::vector<std::string>{"saveAs"}));
    ASSERT_EQ(calls.size(), 1u);
    // The clipboard's title stays "Clipboard"; the file saved is assembled.
    EXPECT_EQ(calls[0].sourceName, dir.file("NEW"));
    EXPECT_EQ(calls[0].objectName, dir.file("NEW.COD"));
    EXPECT_EQ(TempDir::read(dir.file("NEW.COD")), governObject);
    EXPECT_EQ(settings.compileMode, CompileMode::CompileWindow);
    // Otherwise the second pass could read the object left by the first and pass without writing
    // its own.
    std::filesystem::remove(dir.file("NEW.COD"));
  }
}

// Whether the window has a file name selects the kind of save, and with it the wording of the box:
// saveAs for an unnamed one, saveFile for a named one. In both cases the title appears in the box
// and the run is never started.
TEST_F(CompileCommand, AFailedSaveShowsItsBoxAndAssemblesNothing) {
  struct Case {
    WindowKind kind;
    bool named;
    std::string title;
    std::string call;
    std::string box;
  };
  const Case cases[] = {
      {WindowKind::Editor, false, "Untitled", "saveAs",
       "ERREUR survenue pendant la sauvegarde \rde Untitled\rCompilation Impossible..."},
      {WindowKind::Clipboard, false, "Clipboard", "saveAs",
       "ERREUR survenue pendant la sauvegarde \rde Clipboard\rCompilation Impossible..."},
      {WindowKind::Editor, true, "/src/PROG.ASM", "saveFile",
       "ERREUR survenue pendant sauvegarde automatique\rde /src/PROG.ASM\rCompilation "
       "Impossible..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    host.boxes.clear();
    editor.calls.clear();
    editor.titleText = c.title;
    editor.named = c.named;
    // The fake returns before it writes, so the path /src/PROG.ASM is never touched.
    editor.saveSucceeds = false;
    host.current = {c.kind, &editor};
    compileActiveWindow(CompileMode::CompileToDisk, host, settings, fakeRun());
    EXPECT_EQ(editor.calls, (std::vector<std::string>{c.call}));
    EXPECT_EQ(host.boxes, (std::vector<Box>{{c.box, BoxKind::Information}}));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(settings.compileMode, CompileMode::CompileWindow);
  }
}

TEST_F(CompileCommand, AScratchFileThatCannotBeWrittenStopsTheCommand) {
  const std::string scratch = dir.file("QUARTEMP.$$$");
  const std::string notRegular = "Ce n'est pas un fichier ordinaire.";
  struct Case {
    std::string what;
    std::function<void()> make;
    std::string reason;
  };
  const Case cases[] = {
      {"a directory of that name", [&] { std::filesystem::create_directory(scratch); },
       "Is a directory"},
      // The write fails past the size the process may write (as on a full
      // disk, the failure often shows only when the buffer is flushed).
      {"a failing write", [] {}, "File too large"},
      // Neither is opened for writing as a file: the FIFO would hold the
      // program up until something read it.
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(scratch.c_str(), 0600), 0); }, notRegular},
      {"a link to a device", [&] { std::filesystem::create_symlink("/dev/null", scratch); },
       notRegular},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(scratch);
    c.make();
    host.boxes.clear();
    editor.before = std::string(10000, 'A');  // more than a stdio buffer
    const bool limited = c.reason == "File too large";
    struct rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    if (limited) {
      std::signal(SIGXFSZ, SIG_IGN);
      struct rlimit small = saved;
      small.rlim_cur = 4096;
      ::setrlimit(RLIMIT_FSIZE, &small);
    }
    EXPECT_TRUE(testing::returnsWithoutWaiting(scratch, [&] {
      compileActiveWindow(CompileMode::CompileWindow, host, settings, fakeRun());
    }));
    if (limited) ::setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_EQ(host.boxes,
              (std::vector<Box>{{"ERREUR survenue pendant l'écriture\rde QUARTEMP.$$$\r" +
                                     c.reason + "\rCompilation Impossible...",
                                 BoxKind::Error}}));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(settings.compileMode, CompileMode::CompileWindow);
  }
}

// The scratch copy of a private text is as private as its file: never
// readable by more people than the file is, also when an older scratch
// file was wider. An untitled text's copy keeps the usual bits.
TEST_F(CompileCommand, TheScratchCopyIsNoWiderThanItsFile) {
  const std::string scratch = dir.file("QUARTEMP.$$$");
  const std::string privateFile = dir.file("PRIV.ASM");
  dir.write("PRIV.ASM", "\tRTN\n");
  ASSERT_EQ(::chmod(privateFile.c_str(), 0600), 0);
  const mode_t oldMask = ::umask(022);
  struct Case {
    const char* what;
    bool named;
    bool olderScratch;
    mode_t expected;
  };
  for (const Case& c : {Case{"a private file", true, false, 0600},
                        Case{"a private file, an older scratch file", true, true, 0600},
                        Case{"an untitled text", false, false, 0644}}) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(scratch);
    if (c.olderScratch) {
      dir.write("QUARTEMP.$$$", "old");
      ASSERT_EQ(::chmod(scratch.c_str(), 0644), 0);
    }
    editor.named = c.named;
    editor.titleText = c.named ? privateFile : "Untitled";
    editor.before = "\tRTN\n";
    compileActiveWindow(CompileMode::CompileWindow, host, settings, fakeRun());
    struct stat status {};
    ASSERT_EQ(::stat(scratch.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, c.expected);
    EXPECT_EQ(TempDir::read(scratch), editor.before);
  }
  ::umask(oldMask);
}

TEST_F(CompileCommand, CompileWindowLooksForIncludesBesideTheWindowsFile) {
  std::vector<std::string> directories;
  const AssemblyRunner run = [&](const std::string&, const std::string&,
                                 const AssemblySettings& s) {
    directories.push_back(s.mainSourceDirectory);
    return RunResult{};
  };
  editor.titleText = dir.file("project/PROG.ASM");
  editor.named = true;
  compileActiveWindow(CompileMode::CompileWindow, host, settings, run);
  // Compile to disk assembles the file itself; an untitled window and the
  // clipboard have no directory but the current one.
  compileActiveWindow(CompileMode::CompileToDisk, host, settings, run);
  host.current = {WindowKind::Clipboard, &editor};
  compileActiveWindow(CompileMode::CompileWindow, host, settings, run);
  host.current = {WindowKind::Editor, &editor};
  editor.titleText = "Untitled";
  editor.named = false;
  compileActiveWindow(CompileMode::CompileWindow, host, settings, run);
  EXPECT_EQ(directories, (std::vector<std::string>{dir.file("project"), "", "", ""}));
  EXPECT_EQ(settings.mainSourceDirectory, "");
}

TEST_F(CompileCommand, TheCursorGoesToTheFirstError) {
  const std::string program = dir.file("PROG.ASM");
  struct Case {
    std::string what;
    CompileMode mode;
    // Empty for a run without an error; the outcome of the fake run is derived from it below.
    std::optional<AssemblyError> error;
    bool canOpen;
    std::vector<std::string> editorCalls;  // after the save
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {"scratch file",
       CompileMode::CompileWindow,
       AssemblyError{ErrorCode::UnknownInstruction, "QUARTEMP.$$$", 7},
       true,
       {"cursor 7"},
       {}},
      {"saved file",
       CompileMode::CompileToDisk,
       AssemblyError{ErrorCode::BadField, program, 3},
       true,
       {"saveFile", "cursor 3"},
       {}},
      {"saved file named relatively",
       CompileMode::CompileToDisk,
       AssemblyError{ErrorCode::BadField, "PROG.ASM", 4},
       true,
       {"saveFile", "cursor 4"},
       {}},
      {"undefined label",
       CompileMode::CompileToDisk,
       AssemblyError{ErrorCode{}, program, 5},
       true,
       {"saveFile", "cursor 5"},
       {}},
      {"include",
       CompileMode::CompileWindow,
       AssemblyError{ErrorCode::SyntaxError, "INC.asm", 2},
       true,
       {},
       {"INC.asm:2"}},
      {"include of a saved file",
       CompileMode::CompileToDisk,
       AssemblyError{ErrorCode::SyntaxError, "INC.asm", 2},
       true,
       {"saveFile"},
       {"INC.asm:2"}},
      {"include without a free window",
       CompileMode::CompileWindow,
       AssemblyError{ErrorCode::SyntaxError, "INC.asm", 2},
       false,
       {},
       {"INC.asm:2"}},
      {"no error", CompileMode::CompileToDisk, std::nullopt, true, {"saveFile"}, {}},
      {"a file failure without a line",
       CompileMode::CompileWindow,
       AssemblyError{ErrorCode{}, "QUARTEMP.$$$", 0},
       true,
       {},
       {}},
  };
  // The include exists in the current directory, next to the program, so its name leads to a real
  // file other than the source.
  dir.write("INC.asm", "FOO\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    editor.calls.clear();
    host.shown.clear();
    host.canOpen = c.canOpen;
    // With a name set, the disk cases go through saveFile, which writes PROG.ASM into the current
    // directory. The relative name PROG.ASM in an error therefore means the same file as the full
    // path.
    editor.titleText = program;
    editor.named = true;
    // Set before the command runs, since the fake run hands back whatever result holds at that
    // moment.
    result = RunResult{c.error ? RunOutcome::AssemblyFailed : RunOutcome::Succeeded, c.error};
    compileActiveWindow(c.mode, host, settings, fakeRun());
    EXPECT_EQ(editor.calls, c.editorCalls);
    EXPECT_EQ(host.shown, c.shown);
    EXPECT_EQ(settings.compileMode, CompileMode::CompileWindow);
  }
}

// Only a dot in the last part of the path starts an extension: /tmp/a.b/PROG has none and gains
// .COD, leaving a.b whole. The deep directory has 11 + 90 + 1 = 102 characters and must come
// through uncut.
TEST(ObjectNameFor, ReplacesTheExtensionAndKeepsTheWholeDirectory) {
  const std::string deep = "/home/user/" + std::string(90, 'd') + "/";
  struct Case {
    std::string source;
    std::string object;
  };
  const Case cases[] = {
      {"C:\\SRC\\PROG.ASM", "C:\\SRC\\PROG.COD"}, {"C:\\SRC\\PROG", "C:\\SRC\\PROG.COD"},
      {"/tmp/a.b/PROG", "/tmp/a.b/PROG.COD"},     {"QUARTEMP.$$$", "QUARTEMP.COD"},
      {deep + "PROG.ASM", deep + "PROG.COD"},
  };
  for (const Case& c : cases) EXPECT_EQ(objectNameFor(c.source), c.object) << c.source;
}

TEST_F(CompileCommand, TheErrorLineIsMarkedUntilACompileSucceeds) {
  struct Case {
    std::string what;
    RunOutcome outcome;
    std::optional<AssemblyError> error;
    std::vector<std::uint32_t> marks;
  };
  const Case cases[] = {
      {"an error of the window's text",
       RunOutcome::AssemblyFailed,
       AssemblyError{ErrorCode::UnknownInstruction, "QUARTEMP.$$$", 7},
       {7}},
      {"an error of an include",
       RunOutcome::AssemblyFailed,
       AssemblyError{ErrorCode::SyntaxError, "INC.asm", 2},
       {0}},
      {"a success", RunOutcome::Succeeded, std::nullopt, {0}},
      {"a file failure", RunOutcome::FileFailed, std::nullopt, {}},
      {"an error without a line",
       RunOutcome::AssemblyFailed,
       AssemblyError{ErrorCode{}, "QUARTEMP.$$$", 0},
       {}},
  };
  dir.write("INC.asm", "FOO\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    editor.marks.clear();
    host.shown.clear();
    result = RunResult{c.outcome, c.error};
    compileActiveWindow(CompileMode::CompileWindow, host, settings, fakeRun());
    EXPECT_EQ(editor.marks, c.marks);
  }
}

// Ctrl-F9 sends what this answers: the object only after a compile to disk
// that succeeded.
TEST_F(CompileCommand, AnswersTheObjectOnlyAfterACompileToDiskThatSucceeded) {
  editor.titleText = dir.file("PROG.ASM");
  editor.named = true;
  editor.before = "GOVLNG #12345\r\n";
  EXPECT_EQ(compileActiveWindow(CompileMode::CompileToDisk, host, settings, realRun()),
            dir.file("PROG.COD"));
  EXPECT_EQ(compileActiveWindow(CompileMode::CompileWindow, host, settings, realRun()), "");
  editor.before = "GOVLNG #12345\r\nNOSUCH A\r\n";
  EXPECT_EQ(compileActiveWindow(CompileMode::CompileToDisk, host, settings, realRun()), "");
  EXPECT_FALSE(std::filesystem::exists(dir.file("PROG.COD")));
  host.current = {WindowKind::None, nullptr};
  EXPECT_EQ(compileActiveWindow(CompileMode::CompileToDisk, host, settings, realRun()), "");
}

}  // namespace
}  // namespace quarnel
