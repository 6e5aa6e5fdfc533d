// A run that takes only regular files writes its object only as one: the
// environment's "Compiler sur Disque" never waits on a FIFO named like the
// object, nor writes into a device.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "asm/assembly_run.h"
#include "tests/asm/test_support.h"
#include "tests/fifo_guard.h"

namespace quarnel {
namespace {

using testing::TempDir;

TEST(RegularFilesOnly, TheObjectIsNotWrittenIntoAFifoOrADevice) {
  TempDir dir;
  const std::string source = dir.write("PROG.ASM", "  RTN\n");
  const std::string fifo = dir.file("PIPE.COD");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/null", dir.file("NULL.COD"));
  AssemblySettings settings{CompileMode::CompileToDisk, 0};
  settings.regularFilesOnly = true;
  for (const std::string& object : {fifo, dir.file("NULL.COD")}) {
    SCOPED_TRACE(object);
    testing::RecordingSink sink;
    NoProgressWindow progress;
    RunOutcome outcome = RunOutcome::Succeeded;
    EXPECT_TRUE(testing::returnsWithoutWaiting(
        fifo, [&] { outcome = runAssembly(source, object, settings, sink, progress); }));
    EXPECT_EQ(outcome, RunOutcome::FileFailed);
    EXPECT_EQ(sink.texts,
              std::vector<std::string>{"\rImpossible de créer le fichier objet\r" + object + "\r"});
  }
  // The command line writes into both, as a script may ask.
  settings.regularFilesOnly = false;
  testing::RecordingSink sink;
  NoProgressWindow progress;
  EXPECT_EQ(runAssembly(source, dir.file("NULL.COD"), settings, sink, progress),
            RunOutcome::Succeeded);
}

}  // namespace
}  // namespace quarnel
