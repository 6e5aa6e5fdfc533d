#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "asm/includes.h"
#include "tests/asm/test_support.h"
#include "tests/current_directory.h"
#include "tests/fifo_guard.h"

namespace quarnel {
namespace {

using testing::CurrentDirectory;
using testing::LineRunner;
using testing::TempDir;

/// The body of "GOVLNG #12345" as its compile-to-disk object holds it:
/// prolog CCD20, length C0000 (12 nibbles), 8D54321 and a filler nibble.
const std::string governObject("HPHP48-M\xCC\x2D\xC0\x00\x00\xD8\x45\x23\x01", 17);

TEST(IncludeSource, AssemblesTheFileInPlaceWithTheSameSymbols) {
  TempDir dir;
  dir.write("LIB.asm", ":LATER GOTO MAIN\n=TEN 10\nGOTO AFTER\n");
  CurrentDirectory here(dir.path());
  LineRunner runner;
  EXPECT_EQ(runner.line(":MAIN GOTO LATER"), "6???");
  EXPECT_EQ(runner.line("[LIB"), "6BFF6???");  // the include's own statements
  EXPECT_EQ(runner.line(":AFTER GOVLNG TEN"), "8DA0000");
  EXPECT_TRUE(runner.errors().empty());
  // Labels resolve across the file in both directions, constants leave it.
  EXPECT_EQ(runner.run.image().digits().substr(26), "6300" "6BFF" "6300" "8DA0000");
  EXPECT_EQ(runner.run.lineNumber(), 6u);
  EXPECT_EQ(runner.run.includeDepth(), 0);
}

// The four files differ in the operand of GOVLNG, so the first digit after 8D tells which one was
// opened: 8D20000 can only come from the file LIB without an extension. The cases for "lib" and
// "LIB.ASM" depend on a file system that tells upper from lower case.
TEST(IncludeSource, AddsAsmOnlyToANameWithoutADotAndAcceptsBothSeparators) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "sub");
  dir.write("LIB.asm", "GOVLNG 1\n");
  dir.write("LIB", "GOVLNG 2\n");
  dir.write("LIB.TXT", "GOVLNG 3\n");
  dir.write("sub/LIB.asm", "GOVLNG 4\n");
  struct Case { const char* directory; const char* statement; const char* digits; std::vector<int> errors; };
  const Case cases[] = {
      {"", "[LIB", "8D10000", {}},
      {"", "[LIB.TXT", "8D30000", {}},
      {"", "[LIB ignored operand", "8D10000", {}},
      {"sub", "[..\\LIB", "8D20000", {}},  // the dot of the directory part counts
      {"sub", "[../LIB", "8D20000", {}},
      {"", "[sub\\LIB", "8D40000", {}},
      {"", "[sub/LIB.asm", "8D40000", {}},
      {"", "[lib", "", {8}},  // the name is not upper-cased, nor lower-cased
      {"", "[LIB.ASM", "", {8}},
      {"", "[NOWHERE", "", {8}},
      {"", "[sub", "", {8}},  // sub.asm does not exist
      {"", "[sub.", "", {8}},  // no file of that name
      {"", "[", "", {8}},
  };
  for (const Case& c : cases) {
    // An empty directory entry leaves the path at the temporary directory itself; "sub" starts one
    // level down, so that ".." has somewhere to lead.
    CurrentDirectory here(dir.path() / c.directory);
    LineRunner runner;
    EXPECT_EQ(runner.line(c.statement), c.digits) << c.statement;
    EXPECT_EQ(runner.errors(), c.errors) << c.statement;
  }
}

// The name becomes PART.asm, which exists but is a directory. It has to give the same error 8 as a
// missing file, not pass as an empty source.
TEST(IncludeSource, ADirectoryIsNoSourceFile) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "PART.asm");
  CurrentDirectory here(dir.path());
  LineRunner runner;
  runner.line("[PART");
  EXPECT_EQ(runner.errors(), std::vector<int>{8});
}

TEST(IncludeSource, EachFileHasItsOwnProgressWindowAndLineCount) {
  TempDir dir;
  dir.write("LIB.asm", "* a\n* b\n");
  const std::string main = dir.write("MAIN.ASM", "* one\n[LIB\n* three\n");
  CurrentDirectory here(dir.path());
  AssemblySettings settings;
  settings.compileMode = CompileMode::CompileWindow;
  settings.linePauseCount = 0;
  testing::RecordingSink sink;
  testing::RecordingProgress progress;
  EXPECT_EQ(runAssembly(main, dir.file("MAIN.COD"), settings, sink, progress), RunOutcome::Succeeded);
  const std::vector<std::string> expected = {
      "open Compilation...",
      "redraw MAIN.ASM|Ligne actuelle numero 1",
      "redraw MAIN.ASM|Ligne actuelle numero 2",
      "open Compilation...",
      "redraw LIB.asm|Ligne actuelle numero 1",
      "redraw LIB.asm|Ligne actuelle numero 2",
      "close",
      // The name is shared by the windows and not restored after the include.
      "redraw LIB.asm|Ligne actuelle numero 3",
      "close",
  };
  EXPECT_EQ(progress.events, expected);
  ASSERT_EQ(sink.texts.size(), 1u);
  EXPECT_EQ(sink.texts[0], "   Compilation(5 lignes): OK\r   Fichier: fenêtre courante");
}

TEST(IncludeSource, TheLineNumberRunsOnIntoTheIncludedFile) {
  TempDir dir;
  dir.write("LIB.asm", "* a\n* b\nGO X\nGOVLNG 1\n");
  CurrentDirectory here(dir.path());
  LineRunner runner;
  for (int i = 1; i < 10; ++i) runner.line("* filler");
  runner.line("[LIB");
  runner.line("GOVLNG 2");  // not reached by a real run: the error stops it
  ASSERT_EQ(runner.sink.texts.size(), 1u);
  EXPECT_EQ(runner.sink.texts[0], "ERREUR lors de la compilation\rligne 13: Instruction inconnue \r--> GO X\r");
  EXPECT_EQ(runner.run.includeDepth(), 0);
}

TEST(IncludeSource, AFailedIncludeIsReportedOnItsOwnLine) {
  const testing::SourceRun result = testing::assembleSource("* one\n[NOWHERE.ASM\nGOVLNG 1\n");
  ASSERT_EQ(result.texts.size(), 1u);
  EXPECT_EQ(result.texts[0], "ERREUR lors de la compilation\rligne 2: Link incorrect \r--> [NOWHERE.ASM\r");
  EXPECT_FALSE(result.objectExists);
}

/// Files N1.asm ... Nk.asm, each including the next; the last one holds
/// GOVLNG 1.
void writeChain(const TempDir& dir, int length) {
  // With length 3, N1 holds "[N2", N2 holds "[N3" and N3 holds GOVLNG 1, so the depth reached
  // equals the length.
  for (int i = 1; i <= length; ++i) {
    const std::string content = i < length ? "[N" + std::to_string(i + 1) + "\n" : "GOVLNG 1\n";
    dir.write("N" + std::to_string(i) + ".asm", content);
  }
}

TEST(IncludeSource, SixteenLevelsNestButNotSeventeen) {
  {
    TempDir dir;
    writeChain(dir, maxIncludeDepth);
    CurrentDirectory here(dir.path());
    LineRunner runner;
    EXPECT_EQ(runner.line("[N1"), "8D10000");
    EXPECT_TRUE(runner.errors().empty());
    EXPECT_EQ(runner.run.lineNumber(), 17u);
    EXPECT_EQ(runner.run.includeDepth(), 0);
  }
  {
    TempDir dir;
    writeChain(dir, maxIncludeDepth + 1);
    CurrentDirectory here(dir.path());
    LineRunner runner;
    runner.line("[N1");
    ASSERT_EQ(runner.sink.texts.size(), 1u);
    EXPECT_EQ(runner.sink.texts[0],
              "ERREUR lors de la compilation\rligne 17: Trop d'inclusions imbriquées \r--> [N17\r");
    EXPECT_EQ(runner.run.includeDepth(), 0);
  }
}

TEST(IncludeSource, AFileThatIncludesItselfStopsCleanlyAtTheLimit) {
  TempDir dir;
  const std::string self = dir.write("SELF.asm", "[SELF\n");
  CurrentDirectory here(dir.path());
  AssemblySettings settings;
  settings.compileMode = CompileMode::CompileToDisk;
  testing::RecordingSink sink;
  NoProgressWindow progress;
  EXPECT_EQ(runAssembly(self, dir.file("SELF.COD"), settings, sink, progress), RunOutcome::AssemblyFailed);
  ASSERT_EQ(sink.texts.size(), 1u);
  EXPECT_EQ(sink.texts[0], "ERREUR lors de la compilation\rligne 17: Trop d'inclusions imbriquées \r--> [SELF\r");
  EXPECT_FALSE(std::filesystem::exists(dir.file("SELF.COD")));
}

TEST(IncludeSource, AfterATestAnIncludeIsError9AndNothingIsIncluded) {
  TempDir dir;
  dir.write("LIB.asm", ":INLIB\n");
  CurrentDirectory here(dir.path());
  for (const char* statement : {"[LIB", "[[OBJ 0"}) {
    LineRunner runner;
    runner.run.setAwaitingTestReturn(true);
    runner.line(statement);
    EXPECT_EQ(runner.errors(), std::vector<int>{9}) << statement;
    EXPECT_EQ(runner.run.lineNumber(), 1u) << statement;
    EXPECT_EQ(runner.run.symbols().lookupSymbol("INLIB"), nullptr) << statement;
  }
}

TEST(IncludeSource, ATestThatEndsAnIncludedFileWaitsForTheIncludingFile) {
  TempDir dir;
  dir.write("TEST.asm", "?A=0 A\n* remark\n");
  CurrentDirectory here(dir.path());
  {
    LineRunner runner;
    runner.line("[TEST");
    EXPECT_TRUE(runner.run.awaitingTestReturn());
    EXPECT_EQ(runner.line(":X GOYES X"), "00");
    EXPECT_TRUE(runner.errors().empty());
  }
  {
    LineRunner runner;
    runner.line("[TEST");
    runner.line("GOVLNG 1");
    EXPECT_EQ(runner.errors(), std::vector<int>{9});
  }
}

// Ties the hand-written bytes to real output. If the object format changes, this fails first and
// explains failures in the tests that copy from governObject.
TEST(IncludeObject, TheSampleObjectIsWhatTheAssemblerWrites) {
  EXPECT_EQ(testing::hexBytes(testing::assembleSource("GOVLNG #12345\n").object), testing::hexBytes(governObject));
}

// The offset counts nibbles after the 8 header bytes, low half of a byte first. Bytes 21 43
// therefore read as 1234, and offset 1 gives 234. The sample has 18 nibbles, numbered 0 to 17, so
// 18 is the first offset that copies nothing.
TEST(IncludeObject, CopiesTheObjectFromTheGivenNibble) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "sub");
  dir.write("GOV.COD", governObject);
  dir.write("sub/GOV.COD", governObject);
  dir.write("ODD.COD", std::string("HPHP48XY") + "\x21\x43");  // bytes 6 and 7 are not examined
  dir.write("EMPTY.COD", "HPHP48-M");
  CurrentDirectory here(dir.path());
  struct Case { const char* statement; const char* digits; };
  const Case cases[] = {
      {"[[GOV.COD 0", "CCD20C00008D543210"},  // prolog and length field included
      {"[[GOV.COD 5", "C00008D543210"},       // from the high half of byte 10
      {"[[GOV.COD 10", "8D543210"},           // the body, with the filler nibble
      {"[[GOV.COD $A", "8D543210"},
      {"[[GOV.COD $a", "8D543210"},
      {"[[GOV.COD +10", "8D543210"},
      {"[[GOV.COD 17", "0"},
      {"[[GOV.COD 18", ""},  // beyond the end: nothing, and no error
      {"[[GOV.COD 2147483647", ""},
      {"[[sub\\GOV.COD 10", "8D543210"},
      {"[[sub/GOV.COD 10", "8D543210"},
      {"[[ODD.COD 0", "1234"},
      {"[[ODD.COD 1", "234"},
      {"[[EMPTY.COD 0", ""},  // exactly 8 bytes
  };
  for (const Case& c : cases) {
    LineRunner runner;
    EXPECT_EQ(runner.line(c.statement), c.digits) << c.statement;
    EXPECT_TRUE(runner.errors().empty()) << c.statement;
  }
}

// Two errors split the cases: 4 for an offset that is missing or malformed, 8 for a file that
// cannot be used. Comparing the whole list also proves that a preparing line such as "=TEN 10"
// reported nothing.
TEST(IncludeObject, Failures) {
  TempDir dir;
  dir.write("GOV.COD", governObject);
  dir.write("SHORT.COD", "HPHP48-");
  dir.write("OTHER.COD", std::string("HPHP49-M") + "\x21");
  dir.write("LOWER.COD", std::string("hphp48-M") + "\x21");
  std::filesystem::create_directories(dir.path() / "DIR.COD");
  CurrentDirectory here(dir.path());
  struct Case { std::vector<const char*> lines; std::vector<int> errors; };
  const Case cases[] = {
      {{"[[GOV.COD #A"}, {4}},  // "#" is not accepted here
      {{"[[GOV.COD"}, {4}},
      {{"[[GOV.COD 1X"}, {4}},
      {{"=TEN 10", "[[GOV.COD TEN"}, {4}},  // constants are not looked up
      {{"[[GOV.COD -1"}, {4}},              // our choice: negative offsets are refused
      {{"[[GOV.COD -18"}, {4}},
      {{"[[GOV 10"}, {8}},  // used as written: no extension is added
      {{"[[NOWHERE.COD 0"}, {8}},
      {{"[[SHORT.COD 0"}, {8}},  // fewer than 8 bytes
      {{"[[OTHER.COD 0"}, {8}},
      {{"[[LOWER.COD 0"}, {8}},
      {{"[[DIR.COD 0"}, {8}},
      {{"[[NOWHERE.COD #A"}, {8}},  // the file is checked before the offset
      {{"[[ 0"}, {8}},
  };
  for (const Case& c : cases) {
    LineRunner runner;
    for (const char* line : c.lines) runner.line(line);
    EXPECT_EQ(runner.errors(), c.errors) << c.lines.back();
  }
}

TEST(IncludeObject, TheCopiedNibblesCountAgainstTheImagesCapacity) {
  TempDir dir;
  // 24 988 bytes hold 49 976 nibbles; from nibble 1 on they fill the image
  // behind its 26 header digits exactly.
  const std::size_t room = NibbleImage::capacity - 26;
  dir.write("BIG.COD", "HPHP48-M" + std::string((room + 1) / 2, '\x11'));
  CurrentDirectory here(dir.path());
  {
    LineRunner runner;
    EXPECT_EQ(runner.line("[[BIG.COD 1").size(), room);
    EXPECT_TRUE(runner.errors().empty());
    EXPECT_EQ(runner.run.locationCounter(), NibbleImage::capacity);
  }
  {
    LineRunner runner;
    runner.line("[[BIG.COD 0");
    EXPECT_EQ(runner.errors(), std::vector<int>{11});
    EXPECT_LE(runner.run.image().digits().size(), NibbleImage::capacity);
  }
}

TEST(IncludeObject, AWholeRunWritesTheCopiedBodyIntoItsObject) {
  TempDir dir;
  dir.write("GOV.COD", governObject);
  CurrentDirectory here(dir.path());
  const testing::SourceRun result = testing::assembleSource("[[GOV.COD 10\n");
  ASSERT_EQ(result.texts.size(), 1u);
  EXPECT_EQ(result.texts[0], "  Compilation(1 lignes): OK\r  Fichier Source: PROG.ASM\r  Fichier Objet:  PROG.COD");
  // The length field now counts 13 nibbles: itself and the 8 copied ones.
  EXPECT_EQ(testing::hexBytes(result.object), "48 50 48 50 34 38 2D 4D CC 2D D0 00 00 D8 45 23 01");
}

}  // namespace
}  // namespace quarnel

namespace quarnel {
namespace {

// The line total shows which files were found: 3 in MAIN, 1 in UTIL, 1 in DEEP and 2 in the SAME
// of the current directory make 7. Taking the SAME beside MAIN would give 6. DEEP exists only in
// lib, so the search must follow the file that contains the statement, not the main source.
TEST(IncludeSource, AnIncludeNotFoundHereIsLookedForBesideTheIncludingFile) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "project/lib");
  std::filesystem::create_directories(dir.path() / "elsewhere");
  dir.write("project/MAIN.asm", "[lib/UTIL\n[[OBJ.COD 10\n[SAME\n");
  dir.write("project/lib/UTIL.asm", "[DEEP\n");   // beside UTIL: lib/DEEP.asm
  dir.write("project/lib/DEEP.asm", "GOVLNG 1\n");
  dir.write("project/OBJ.COD", governObject);
  dir.write("project/SAME.asm", "GOVLNG 2\n");
  dir.write("elsewhere/SAME.asm", "* the current directory comes first\n* (two lines)\n");
  CurrentDirectory here(dir.path() / "elsewhere");
  testing::RecordingSink sink;
  NoProgressWindow progress;
  AssemblySettings settings{CompileMode::CompileWindow, 0};
  EXPECT_EQ(runAssembly("../project/MAIN.asm", "", settings, sink, progress), RunOutcome::Succeeded);
  ASSERT_EQ(sink.texts.size(), 1u);
  EXPECT_EQ(sink.texts[0], "   Compilation(7 lignes): OK\r   Fichier: fenêtre courante");
}

}  // namespace
}  // namespace quarnel

namespace quarnel {
namespace {

// The outcome of a run of MAIN.asm in the directory, and the errors it showed.
struct IncludeRun {
  RunOutcome outcome;
  std::vector<int> errors;
};

IncludeRun runMain(const TempDir& dir, const AssemblySettings& settings,
                   const std::string& main = "MAIN.asm") {
  CurrentDirectory here(dir.path());
  testing::RecordingSink sink;
  NoProgressWindow progress;
  const RunOutcome outcome = runAssembly(main, "", settings, sink, progress);
  return {outcome, testing::errorCodesOf(sink.texts)};
}

TEST(IncludeSource, OnlyRegularFilesAreReadWhenTheSettingsSaySo) {
  TempDir dir;
  ASSERT_EQ(::mkfifo(dir.file("PIPE.asm").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo(dir.file("PIPE.COD").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/null", dir.file("NUL.asm"));
  std::filesystem::create_symlink("/dev/zero", dir.file("ZERO.asm"));
  std::filesystem::create_symlink("/dev/zero", dir.file("ZERO.COD"));
  std::filesystem::create_symlink("PIPE.asm", dir.file("LINK.asm"));  // a link to the FIFO
  AssemblySettings settings{CompileMode::CompileWindow, 0};
  settings.regularFilesOnly = true;
  for (const char* statement :
       {"[PIPE", "[LINK", "[NUL", "[ZERO", "[[PIPE.COD 0", "[[ZERO.COD 0"}) {
    SCOPED_TRACE(statement);
    dir.write("MAIN.asm", std::string(statement) + "\n");
    IncludeRun result{};
    EXPECT_TRUE(testing::returnsWithoutWaiting(dir.file("PIPE.asm"), [&] {
      EXPECT_TRUE(testing::returnsWithoutWaiting(dir.file("PIPE.COD"),
                                                 [&] { result = runMain(dir, settings); }));
    }));
    EXPECT_EQ(result.outcome, RunOutcome::AssemblyFailed);
    EXPECT_EQ(result.errors, std::vector<int>{8});
  }
  // The main source itself, likewise.
  IncludeRun result{};
  EXPECT_TRUE(testing::returnsWithoutWaiting(dir.file("PIPE.asm"),
                                             [&] { result = runMain(dir, settings, "PIPE.asm"); }));
  EXPECT_EQ(result.outcome, RunOutcome::FileFailed);
}

TEST(IncludeSource, OtherwiseAPipeOrADeviceIsReadAsAnyFile) {
  TempDir dir;
  ASSERT_EQ(::mkfifo(dir.file("PIPE.asm").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/null", dir.file("NUL.asm"));
  dir.write("MAIN.asm", "[PIPE\n[NUL\n");
  std::thread writer([&] { std::ofstream(dir.file("PIPE.asm")) << "* one\n* two\n"; });
  const IncludeRun result = runMain(dir, AssemblySettings{CompileMode::CompileWindow, 0});
  writer.join();
  EXPECT_EQ(result.outcome, RunOutcome::Succeeded);
  EXPECT_EQ(result.errors, std::vector<int>{0});  // the summary of 4 lines
}

TEST(IncludeSource, TheMainSourceMayStandForAFileInAnotherDirectory) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "project");
  std::filesystem::create_directories(dir.path() / "here");
  dir.write("project/LIB.asm", "[DEEP\n");  // beside LIB, as always
  dir.write("project/DEEP.asm", "GOVLNG 1\n");
  dir.write("project/BOTH.asm", "GOVLNG 2\n");
  dir.write("here/BOTH.asm", "* the current directory comes first\n* (two lines)\n");
  dir.write("here/QUARTEMP.$$$", "[LIB\n[BOTH\n");
  struct Case {
    std::string directory;
    std::string summary;
  };
  const Case cases[] = {
      {(dir.path() / "project").string(),
       "   Compilation(6 lignes): OK\r   Fichier: fenêtre courante"},
      {"", "ERREUR lors de la compilation\rligne 1: Link incorrect \r--> [LIB\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.directory);
    CurrentDirectory here(dir.path() / "here");
    testing::RecordingSink sink;
    NoProgressWindow progress;
    AssemblySettings settings{CompileMode::CompileWindow, 0};
    settings.mainSourceDirectory = c.directory;
    runAssembly("QUARTEMP.$$$", "", settings, sink, progress);
    EXPECT_EQ(sink.texts, std::vector<std::string>{c.summary});
  }
}

}  // namespace
}  // namespace quarnel
