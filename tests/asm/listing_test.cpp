/*
 * Checks the text listing that can accompany an assembly. Each test writes PROG.ASM and any
 * includes into a temporary directory, and assembleListed runs them and returns outcome, listing
 * and object for comparison. Listing lines show final digits, so the text is taken after the run,
 * once the listing reports itself finished.
 */
#include "asm/listing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/asm/test_support.h"

namespace quarnel {
namespace {

using testing::RecordingSink;
using testing::TempDir;

// The listing field holds "(none)" when the run left its listing unfinished.
struct ListedRun {
  RunOutcome outcome;
  std::string listing;
  std::string object;
};

// Assembles the main source PROG.ASM of `dir` (a listing of every line) with
// the directory as the current one, so that includes are found there.
ListedRun assembleListed(const TempDir& dir, CompileMode mode = CompileMode::CompileToDisk) {
  // PROG.ASM is passed as a relative name, so the heading of the listing does not contain the
  // temporary path, which differs between runs.
  const auto saved = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  AssemblySettings settings;
  settings.compileMode = mode;
  RecordingSink sink;
  NoProgressWindow progress;
  Listing listing;
  ListedRun result;
  result.outcome = runAssembly("PROG.ASM", "PROG.COD", settings, sink, progress, nullptr, &listing);
  std::filesystem::current_path(saved);
  result.listing = listing.finished() ? listing.text() : "(none)";
  result.object = TempDir::read(dir.file("PROG.COD"));
  return result;
}

TEST(Listing, OfTheGoldenProgramMatchesTheCheckedInListingAndLeavesTheObjectAlone) {
  const std::string data = QUARNEL_TEST_DATA;
  TempDir dir;
  dir.write("PROG.ASM", TempDir::read(data + "/golden.asm"));
  const ListedRun run = assembleListed(dir);
  ASSERT_EQ(run.outcome, RunOutcome::Succeeded);
  EXPECT_EQ(run.listing, TempDir::read(data + "/golden.lst"));
  EXPECT_EQ(testing::hexBytes(run.object), testing::hexBytes(TempDir::read(data + "/golden.COD")));
}

// GOTO takes digits 1A to 1D, so INLIB is 1E and the distance from 1B is 3. The listing shows the
// patched 6300, not question marks. The included RTN is numbered 3, and the main source goes on
// with 4.
TEST(Listing, MarksIncludedLinesAndGivesAnObjectIncludeItsDigits) {
  TempDir dir;
  dir.write("LIB.asm", ":INLIB RTN\n");
  // Nibble 10 on, after the prolog and the length field: 01 (RTN).
  dir.write("PART.COD", std::string("HPHP48-M\xCC\x2D\x70\x00\x00\x10", 14));
  dir.write("PROG.ASM", "  GOTO INLIB\n  [LIB\n  [[PART.COD 10\n");
  const ListedRun run = assembleListed(dir, CompileMode::CompileWindow);
  ASSERT_EQ(run.outcome, RunOutcome::Succeeded);
  EXPECT_EQ(run.listing,
            "Listing de PROG.ASM\n"
            "\n"
            " Ligne  Adr.   Chiffres         Source\n"
            "     1  0001A  6300               GOTO INLIB\n"
            "     2  0001E                     [LIB\n"
            "     3+ 0001E  01               :INLIB RTN\n"
            "     4  00020  01                 [[PART.COD 10\n"
            "\n"
            "Symboles (1)\n"
            "INLIB                label     0001E\n");
}

// Thirty-four digits split into 16, 16 and 2. Each row moves the address on by 16, from 1A to 2A
// and 3A.
TEST(Listing, WrapsLongDataOnContinuationLines) {
  TempDir dir;
  dir.write("PROG.ASM", "  HEX 0123456789ABCDEF0123456789ABCDEF01\n");
  const ListedRun run = assembleListed(dir, CompileMode::CompileWindow);
  ASSERT_EQ(run.outcome, RunOutcome::Succeeded);
  EXPECT_EQ(run.listing,
            "Listing de PROG.ASM\n"
            "\n"
            " Ligne  Adr.   Chiffres         Source\n"
            "     1  0001A  0123456789ABCDEF   HEX 0123456789ABCDEF0123456789ABCDEF01\n"
            "        0002A  0123456789ABCDEF\n"
            "        0003A  01\n"
            "\n"
            "Symboles (0)\n");
}

// The first line assembles without trouble, yet no partial listing is offered once BAD stops the
// run.
TEST(Listing, IsNotFinishedWhenTheRunFails) {
  TempDir dir;
  dir.write("PROG.ASM", "  A=0 A\n  BAD\n");
  const ListedRun run = assembleListed(dir);
  EXPECT_EQ(run.outcome, RunOutcome::AssemblyFailed);
  EXPECT_EQ(run.listing, "(none)");
}

}  // namespace
}  // namespace quarnel
