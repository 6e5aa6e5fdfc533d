#include "asm/assembly_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "asm/listing.h"
#include "asm/source_text.h"
#include "asm/text_helpers.h"
#include "tests/asm/test_support.h"

namespace quarnel {
namespace {

using testing::assembleSource;
using testing::hexBytes;
using testing::RecordingProgress;
using testing::RecordingSink;
using testing::TempDir;

const char emptyObject[] = "48 50 48 50 34 38 2D 4D CC 2D 50 00 00";

TEST(AssemblyRun, AnEmptySourceGivesTheSmallestObject) {
  const auto result = assembleSource("");
  EXPECT_EQ(result.outcome, RunOutcome::Succeeded);
  EXPECT_EQ(hexBytes(result.object), emptyObject);
  ASSERT_EQ(result.texts.size(), 1u);
  EXPECT_EQ(result.texts[0],
            "  Compilation(0 lignes): OK\r  Fichier Source: PROG.ASM\r  Fichier Objet:  PROG.COD");
}

TEST(AssemblyRun, TheCompileWindowSummaryAndNoObject) {
  const auto result = assembleSource("* one\n\n:LABEL\n", CompileMode::CompileWindow);
  EXPECT_EQ(result.outcome, RunOutcome::Succeeded);
  EXPECT_FALSE(result.objectExists);
  ASSERT_EQ(result.texts.size(), 1u);
  EXPECT_EQ(result.texts[0], "   Compilation(3 lignes): OK\r   Fichier: fenêtre courante");
}

TEST(AssemblyRun, EveryKindOfLineEndEndsALine) {
  struct Case {
    const char* name;
    std::string source;
    int lines;
  };
  const Case cases[] = {
      {"line feeds", "* a\n* b\n* c\n", 3},
      {"carriage returns", "* a\r* b\r* c\r", 3},
      {"both", "* a\r\n* b\r\n* c", 3},
      {"empty lines", "\n\r\n\r", 3},
      {"character 26 ends the text", std::string("* a\n* b\x1A* c\n* d\n"), 2},
      {"character 26 in the middle of a line", std::string("* a\n* b \x1A ABCDEFGH\n"), 2},
  };
  for (const Case& c : cases) {
    const auto result = assembleSource(c.source, CompileMode::CompileWindow);
    ASSERT_EQ(result.texts.size(), 1u) << c.name;
    EXPECT_EQ(result.texts[0].substr(0, 20 + std::to_string(c.lines).size()),
              "   Compilation(" + std::to_string(c.lines) + " lign")
        << c.name;
  }
}

TEST(AssemblyRun, ALongLineIsCutAndTheNextLineReadAsUsual) {
  // The 300-character line is a comment for its first 255 characters only if
  // the cut is right: its tail would otherwise start an unknown mnemonic.
  const std::string longLine = "*" + std::string(254, ' ') + std::string(45, 'X');
  const auto result = assembleSource(longLine + "\nABCDEFGH\n", CompileMode::CompileWindow);
  ASSERT_EQ(result.texts.size(), 1u);
  EXPECT_EQ(result.texts[0],
            "ERREUR lors de la compilation\rligne 2: Instruction inconnue \r--> ABCDEFGH\r");
}

TEST(AssemblyRun, EveryLineOfABlockOfCommentsCountsWhateverItsShape) {
  // Blank, indented and tab-started comments, a line that the cut turns into
  // a comment, a CR LF and a last line without its line end: the error line
  // and the summary count every one of them.
  const std::string block = std::string("RTN\n* first\n*\n\n   \n\t* tab\n  *y\n") +
                            std::string(300, ' ') + "RTN\n* crlf\r\n* after\n";
  const auto failed =
      assembleSource(block + "ABCDEFGH\n* never read\n", CompileMode::CompileWindow);
  ASSERT_EQ(failed.texts.size(), 1u);
  EXPECT_EQ(failed.texts[0],
            "ERREUR lors de la compilation\rligne 11: Instruction inconnue \r--> ABCDEFGH\r");
  const auto passed = assembleSource(block + "* last", CompileMode::CompileWindow);
  ASSERT_EQ(passed.texts.size(), 1u);
  EXPECT_EQ(passed.texts[0], "   Compilation(11 lignes): OK\r   Fichier: fenêtre courante");
}

TEST(AssemblyRun, LongBlocksOfCommentsCountEveryLineAcrossChunksAndBlocks) {
  // Comment blocks of some 300 KB (three blocks of the reader), each line of
  // them made by the case; the error line after them must name its number.
  struct Case {
    const char* what;
    std::string (*line)(int);
  };
  const Case cases[] = {
      {"star lines", [](int i) { return "* comment " + std::to_string(i) + "\n"; }},
      {"star and empty lines",
       [](int i) {
         return i % 3 == 0 ? std::string("\n") : "*" + std::string(i % 90, '-') + "\n";
       }},
      {"now and then a CR LF or an indented comment",
       [](int i) {
         return std::string(i % 17 == 0 ? "  * in\n" : "* x\n") + (i % 29 == 0 ? "*\r\n" : "");
       }},
      {"lines of one to three chunks",
       [](int i) { return "*" + std::string(60 + i % 150, '=') + "\n"; }},
  };
  for (const Case& c : cases) {
    std::string source;
    int lines = 0;
    while (source.size() < 300000) {
      const std::string line = c.line(lines);
      source += line;
      lines += line.find("\r\n") != std::string::npos ? 2 : 1;
    }
    const auto result = assembleSource(source + "ABCDEFGH\n", CompileMode::CompileWindow);
    ASSERT_EQ(result.texts.size(), 1u) << c.what;
    EXPECT_EQ(result.texts[0], "ERREUR lors de la compilation\rligne " + std::to_string(lines + 1) +
                                   ": Instruction inconnue \r--> ABCDEFGH\r")
        << c.what;
  }
}

// A run that writes a listing reads every line by itself; one that writes
// none takes runs of comment lines and of lone labels in one go. On sources
// made of such runs, with the lines that end them (labels that are not new
// or not alone, statements, references before and after their labels,
// errors), both must give the same messages and the same object.
TEST(AssemblyRun, RunsOfLabelsAndCommentsGiveWhatALineByLineRunGives) {
  std::mt19937 random(11);
  const auto pick = [&](unsigned n) { return static_cast<int>(random() % n); };
  // Names of every length up to 20 (across the word and block bounds),
  // in lower case, and with bytes of 128 and up; the same number always
  // gives the same name, so that jumps find their labels.
  const auto nameOf = [](int number) {
    static const char* const prefixes[] = {
        "L", "lab", "ABCDEFG", "ABCDEFGHIJKLMNO", "VERYLONGLABELNAM", "L\xc3\xa9", "T\xff"};
    return prefixes[number % 7] + std::to_string(number);
  };
  for (int program = 0; program < 60; ++program) {
    std::string source;
    int label = 0;
    const int lines = 200 + pick(2000);
    for (int i = 0; i < lines; ++i) {
      const int kind = pick(100);
      const std::string name = nameOf(label);
      if (kind < 40) {
        source += ":" + name + "\n";  // a new label alone
        ++label;
      } else if (kind < 45) {
        source += ":" + name + (pick(2) ? "  \n" : "\tRTN\n");  // not alone
        ++label;
      } else if (kind < 48) {
        source += "  :" + name + "\n";  // indented
        ++label;
      } else if (kind < 60) {
        source += "         GOC     " + nameOf(std::max(0, label + pick(4) - 2)) + "\n";
      } else if (kind < 70) {
        source += "         A=A+B   A\n";
      } else if (kind < 95) {
        static const char* const comments[] = {"* comment\n", "* comment\n", "\n",
                                               "   * indented\n", "  \t\n"};
        source += comments[pick(5)];
      } else if (kind < 97 && program % 3 == 0) {
        source += ":" + nameOf(pick(static_cast<unsigned>(label + 1))) + "\n";  // used
      } else if (kind < 98 && program % 5 == 0) {
        source += ":9X\n";  // a bad name
      } else {
        source += "*\r\n";
      }
    }
    for (int i = label; i < label + 2; ++i) source += ":" + nameOf(i) + "\n";

    TempDir dir;
    TempDir otherDir;  // the same object name, so that the summaries match
    const std::string sourcePath = dir.write("RUNS.ASM", source);
    AssemblySettings settings;
    settings.compileMode = CompileMode::CompileToDisk;
    NoProgressWindow progress;
    RecordingSink quick;
    RecordingSink listed;
    Listing listing;
    const RunOutcome quickOutcome =
        runAssembly(sourcePath, dir.file("A.COD"), settings, quick, progress);
    const RunOutcome listedOutcome = runAssembly(sourcePath, otherDir.file("A.COD"), settings,
                                                 listed, progress, nullptr, &listing);
    ASSERT_EQ(quickOutcome, listedOutcome) << program;
    EXPECT_EQ(quick.texts, listed.texts) << program;
    if (quickOutcome == RunOutcome::Succeeded) {
      EXPECT_EQ(TempDir::read(dir.file("A.COD")), TempDir::read(otherDir.file("A.COD"))) << program;
    }
  }
}

TEST(AssemblyRun, TheFirstErrorStopsTheRunAndLeavesNoObjectNotEvenAnOldOne) {
  TempDir dir;
  std::string source;
  for (int i = 1; i <= 11; ++i) source += "* line\n";
  source += "BADMNEMONIC\n";
  source += "=1BAD 5\n";  // line 13 would be another error
  const std::string sourcePath = dir.write("PROG.ASM", source);
  const std::string objectPath = dir.write("PROG.COD", "an older object");
  RecordingSink sink;
  NoProgressWindow progress;
  AssemblySettings settings{CompileMode::CompileToDisk, 0};
  EXPECT_EQ(runAssembly(sourcePath, objectPath, settings, sink, progress),
            RunOutcome::AssemblyFailed);
  EXPECT_EQ(testing::errorCodesOf(sink.texts), std::vector<int>{1});
  EXPECT_NE(sink.texts[0].find("ligne 12: "), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(objectPath));
}

TEST(AssemblyRun, EachSourceFileGetsAProgressWindowNamedByTheMode) {
  TempDir dir;
  const std::string sourcePath = dir.write("PROG.ASM", "* a\n* b\n");
  RecordingSink sink;
  for (CompileMode mode : {CompileMode::CompileWindow, CompileMode::CompileToDisk}) {
    RecordingProgress progress;
    AssemblySettings settings{mode, 3};
    runAssembly(sourcePath, dir.file("PROG.COD"), settings, sink, progress);
    const std::string name =
        mode == CompileMode::CompileWindow ? "PROG.ASM" : "la fenêtre courante";
    EXPECT_EQ(progress.events, (std::vector<std::string>{
                                   "open Compilation...",
                                   "redraw " + name + "|Ligne actuelle numero 1",
                                   "redraw " + name + "|Ligne actuelle numero 2",
                                   "close",
                               }));
  }
}

TEST(AssemblyRun, FilesThatCannotBeOpenedAreReportedAndNothingIsWritten) {
  TempDir dir;
  RecordingSink sink;
  NoProgressWindow progress;
  AssemblySettings settings{CompileMode::CompileToDisk, 0};

  const std::string missing = dir.file("MISSING.ASM");
  EXPECT_EQ(runAssembly(missing, dir.file("MISSING.COD"), settings, sink, progress),
            RunOutcome::FileFailed);
  EXPECT_FALSE(std::filesystem::exists(dir.file("MISSING.COD")));

  const std::string source = dir.write("PROG.ASM", "* fine\n");
  const std::string badObject = dir.file("no/such/dir/PROG.COD");
  EXPECT_EQ(runAssembly(source, badObject, settings, sink, progress), RunOutcome::FileFailed);

  EXPECT_EQ(sink.texts, (std::vector<std::string>{
                            "\rImpossible d'ouvrir le fichier source\r" + missing + "\r",
                            "\rImpossible de créer le fichier objet\r" + badObject + "\r",
                        }));
}

TEST(AssemblyRun, ASourceIsNeverOverwrittenByItsOwnObject) {
  TempDir dir;
  const std::string source = dir.write("PROG.COD", "* precious\n");
  RecordingSink sink;
  NoProgressWindow progress;
  AssemblySettings settings{CompileMode::CompileToDisk, 0};
  EXPECT_EQ(runAssembly(source, replaceExtension(source, "COD"), settings, sink, progress),
            RunOutcome::FileFailed);
  EXPECT_EQ(runAssembly(source, dir.path().string() + "/./PROG.COD", settings, sink, progress),
            RunOutcome::FileFailed);
  EXPECT_EQ(TempDir::read(source), "* precious\n");
  ASSERT_EQ(sink.texts.size(), 2u);
  EXPECT_EQ(sink.texts[0], "\rLe fichier objet écraserait le fichier source\r" + source + "\r");
}

TEST(AssemblyRun, PassingTheImageCapacityIsAnErrorOnItsLine) {
  testing::LineRunner runner;
  runner.run.countLines(41);
  runner.run.setMessageLine("HEX 0123");
  runner.run.emitDigits(std::string(NibbleImage::capacity - 26 - 2, '0'));
  EXPECT_FALSE(runner.run.errorFlag());
  runner.run.emitDigits("123");
  ASSERT_EQ(runner.sink.texts.size(), 1u);
  EXPECT_EQ(runner.sink.texts[0],
            "ERREUR lors de la compilation\rligne 41: Programme trop long \r--> HEX 0123\r");
  EXPECT_EQ(runner.run.image().digits().size(), NibbleImage::capacity - 2);
}

}  // namespace
}  // namespace quarnel

namespace quarnel {
namespace {

TEST(AssemblyRun, AnUndefinedLabelIsNamedOnceTheMostRecentFirst) {
  const auto result = testing::assembleSource("GOTO NOWHERE\nGOTO elsewhere\nRTN\n");
  EXPECT_EQ(result.outcome, RunOutcome::AssemblyFailed);
  EXPECT_EQ(result.texts, std::vector<std::string>{"\rLabelELSEWHEREappelé mais pas déclaré!\r"});
  EXPECT_FALSE(result.objectExists);
}

TEST(AssemblyRun, AnUndefinedLabelAfterAnErrorIsNotReported) {
  const auto result = testing::assembleSource("GOTO NOWHERE\nBADMNEMONIC\n");
  EXPECT_EQ(testing::errorCodesOf(result.texts), std::vector<int>{1});
}

TEST(AssemblyRun, EveryTestWaitsForGoyesOrRtnyesAcrossComments) {
  for (const char* test : {"?P= 3", "?A=B A", "?A>=B W", "?ST=1 3", "?ABIT=0 1"}) {
    const auto accepted =
        testing::assembleSource(std::string(test) + "\n* remark\n\n:HERE\nRTNYES\n");
    EXPECT_EQ(accepted.outcome, RunOutcome::Succeeded) << test;
    const auto refused = testing::assembleSource(std::string(test) + "\n* remark\nA=0 A\n");
    EXPECT_EQ(testing::errorCodesOf(refused.texts), std::vector<int>{9}) << test;
  }
  // A test as the very last statement is no error.
  EXPECT_EQ(testing::assembleSource("?A=0 A\n").outcome, RunOutcome::Succeeded);
}

TEST(AssemblyRun, TheObjectOfAShortProgramAcrossOneBlock) {
  // 26 header digits + 230 digits of HEX = 256 digits: exactly one 128-byte block.
  const auto even = testing::assembleSource("HEX " + std::string(230, '1') + "\n");
  ASSERT_EQ(even.outcome, RunOutcome::Succeeded);
  EXPECT_EQ(even.object.size(), 128u);
  // Two more make 258 digits: a block and one byte.
  const auto odd = testing::assembleSource("HEX " + std::string(230, '1') + "\nRTN\n");
  ASSERT_EQ(odd.outcome, RunOutcome::Succeeded);
  EXPECT_EQ(odd.object.size(), 129u);
  EXPECT_EQ(testing::hexBytes(odd.object.substr(126)), "11 11 10");
}

}  // namespace
}  // namespace quarnel
