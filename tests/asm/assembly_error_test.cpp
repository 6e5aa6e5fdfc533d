/*
 * Checks where an assembly error is reported: the file and the line within that file, as opposed
 * to the running line count shown in the message text. Each test writes sources into a temporary
 * directory and passes the main one to runWithError, which runs the assembler with a NotingSink.
 * The result holds the record of the first error next to the texts and notes the sink received, so
 * the tests can compare the three.
 */
#include "asm/assembly_error.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "asm/assembly_run.h"
#include "tests/asm/test_support.h"

namespace quarnel {
namespace {

using testing::TempDir;

// Records what the run tells a sink of each error, as "FILE:LINE: N: TEXT".
class NotingSink final : public MessageSink {
 public:
  void showMessage(const std::string& text) override { texts.push_back(text); }
  // The code is written as its number, so the expected notes also fix the numeric values of
  // ErrorCode.
  void noteError(const AssemblyError& error, std::string_view text) override {
    notes.push_back(error.fileName + ":" + std::to_string(error.fileLine) + ": " +
                    std::to_string(static_cast<int>(error.code)) + ": " + std::string(text));
  }
  std::vector<std::string> texts;
  std::vector<std::string> notes;
};

struct ErrorRun {
  RunOutcome outcome;
  AssemblyError first;
  std::vector<std::string> texts;
  std::vector<std::string> notes;
};

// The caller's record is copied into the result before the run and handed over by pointer, so a
// test can tell a record that was filled in from one left as it was.
ErrorRun runWithError(const std::string& source, const AssemblyError& before = {}) {
  NotingSink sink;
  NoProgressWindow progress;
  ErrorRun result{RunOutcome::Succeeded, before, {}, {}};
  // Compiling to the window needs no object file, hence the empty object path below.
  const AssemblySettings settings{CompileMode::CompileWindow, 0};
  result.outcome = runAssembly(source, "", settings, sink, progress, &result.first);
  result.texts = sink.texts;
  result.notes = sink.notes;
  return result;
}

TEST(AssemblyError, AnErrorInTheMainFile) {
  TempDir dir;
  const std::string main = dir.write("MAIN.ASM", "* one\n\nRTN\nBADMNEMONIC\nRTN\n");
  const ErrorRun run = runWithError(main);
  EXPECT_EQ(run.outcome, RunOutcome::AssemblyFailed);
  EXPECT_EQ(run.first.code, ErrorCode::UnknownInstruction);
  EXPECT_EQ(run.first.fileName, main);
  EXPECT_EQ(run.first.fileLine, 4u);
  EXPECT_EQ(run.notes, std::vector<std::string>{main + ":4: 1: Instruction inconnue "});
  // The message box is as it always was.
  EXPECT_EQ(
      run.texts,
      std::vector<std::string>{
          "ERREUR lors de la compilation\rligne 4: Instruction inconnue \r--> BADMNEMONIC\r"});
}

TEST(AssemblyError, AnErrorInAnIncludeNamesTheIncludeAndItsOwnLine) {
  TempDir dir;
  const std::string inner = dir.write("INNER.asm", "RTN\n=X 1\n=X 2\n");
  dir.write("LIB.asm", "RTN\n[" + dir.file("INNER") + "\n");
  const std::string main = dir.write("MAIN.ASM", "RTN\nRTN\n[" + dir.file("LIB") + "\nRTN\n");
  const ErrorRun run = runWithError(main);
  EXPECT_EQ(run.first.code, ErrorCode::NameAlreadyUsed);
  EXPECT_EQ(run.first.fileName, inner);
  EXPECT_EQ(run.first.fileLine, 3u);
  ASSERT_EQ(run.texts.size(), 1u);
  EXPECT_NE(run.texts[0].find("ligne 8: "), std::string::npos);  // the run's own count

  // An error on the include's line after the include ended is the main file's.
  dir.write("TEST.asm", "RTN\n?A=0 A\n");
  const std::string second = dir.write("SECOND.ASM", "[" + dir.file("TEST") + "\nRTN\n");
  const ErrorRun after = runWithError(second);
  EXPECT_EQ(after.first.code, ErrorCode::TestReturnExpected);
  EXPECT_EQ(after.first.fileName, second);
  EXPECT_EQ(after.first.fileLine, 2u);
}

TEST(AssemblyError, AnUndefinedLabelPointsAtItsLastReference) {
  TempDir dir;
  const std::string lib = dir.write("LIB.asm", "RTN\nGOTO NOWHERE\n");
  // LIB is read after the first line here, so its GOTO is the later of the two references to
  // NOWHERE. BACK is defined and must not be reported.
  const std::string main =
      dir.write("MAIN.ASM", "GOTO NOWHERE\n:BACK\n[" + dir.file("LIB") + "\nGOTO BACK\n");
  const ErrorRun run = runWithError(main);
  EXPECT_EQ(run.outcome, RunOutcome::AssemblyFailed);
  EXPECT_EQ(run.first.code, ErrorCode::UndefinedLabel);
  EXPECT_EQ(run.first.fileName, lib);
  EXPECT_EQ(run.first.fileLine, 2u);
  EXPECT_EQ(run.texts, std::vector<std::string>{"\rLabelNOWHEREappelé mais pas déclaré!\r"});
  // The note carries the message without the carriage returns that frame it in the box.
  EXPECT_EQ(run.notes,
            std::vector<std::string>{lib + ":2: 13: LabelNOWHEREappelé mais pas déclaré!"});
}

TEST(AssemblyError, OnlyTheFirstOfSeveralErrorsIsKeptAndEachIsNoted) {
  TempDir dir;
  // Two references too far back for GOC (offset field of two nibbles).
  const std::string main = dir.write("MAIN.ASM", "GOC FAR\nGOC FAR\nNUL 200\nNUL 200\n:FAR RTN\n");
  const ErrorRun run = runWithError(main);
  EXPECT_EQ(run.first.code, ErrorCode::JumpTooLong);
  EXPECT_EQ(run.first.fileLine, 5u);
  EXPECT_EQ(run.notes, (std::vector<std::string>{main + ":5: 5: Saut trop long ",
                                                 main + ":5: 5: Saut trop long "}));
}

TEST(AssemblyError, ASuccessfulRunLeavesTheCallersRecordAlone) {
  TempDir dir;
  // These values could not come from this one-line source, so any write to the record would show.
  AssemblyError before;
  before.code = ErrorCode::BadField;
  before.fileName = "untouched";
  before.fileLine = 99;
  const ErrorRun run = runWithError(dir.write("MAIN.ASM", "RTN\n"), before);
  EXPECT_EQ(run.outcome, RunOutcome::Succeeded);
  EXPECT_EQ(run.first.code, ErrorCode::BadField);
  EXPECT_EQ(run.first.fileName, "untouched");
  EXPECT_EQ(run.first.fileLine, 99u);
  EXPECT_TRUE(run.notes.empty());
}

}  // namespace
}  // namespace quarnel
