#include "asm/object_output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "asm/assembly_run.h"
#include "tests/asm/test_support.h"

namespace quarnel {
namespace {

namespace fs = std::filesystem;
using testing::hexBytes;
using testing::RecordingSink;
using testing::TempDir;

// The 13 bytes written for a source that emits nothing; success tests compare with them to tell a
// new object from the old content.
const char emptyObject[] = "48 50 48 50 34 38 2D 4D CC 2D 50 00 00";

RunOutcome assembleTo(const std::string& source, const std::string& object, RecordingSink& sink) {
  NoProgressWindow progress;
  const AssemblySettings settings{CompileMode::CompileToDisk, 0};
  return runAssembly(source, object, settings, sink, progress);
}

std::vector<std::string> namesIn(const TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    names.push_back(entry.path().filename().string());
  }
  // The order of directory_iterator is unspecified, so the names are sorted before they are
  // compared with a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ObjectOutput, ASuccessfulRunReplacesTheObjectAndLeavesNoTemporaryFile) {
  TempDir dir;
  const std::string source = dir.write("PROG.ASM", "* fine\n");
  const std::string object = dir.write("PROG.COD", "an older object");
  ::chmod(object.c_str(), 0640);
  RecordingSink sink;
  EXPECT_EQ(assembleTo(source, object, sink), RunOutcome::Succeeded);
  EXPECT_EQ(hexBytes(TempDir::read(object)), emptyObject);
  EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"PROG.ASM", "PROG.COD"}));
  // The replaced object keeps the permissions of the old one.
  struct stat status {};
  ASSERT_EQ(::stat(object.c_str(), &status), 0);
  // The mask drops the file type bits of st_mode and keeps the permission bits, with set-id and
  // sticky, for the comparison with 0640.
  EXPECT_EQ(status.st_mode & 07777, 0640u);
}

TEST(ObjectOutput, AFailedRunRemovesAnOldRegularObjectAndLeavesNoTemporaryFile) {
  TempDir dir;
  const std::string source = dir.write("PROG.ASM", "BADMNEMONIC\n");
  const std::string object = dir.write("PROG.COD", "an older object");
  RecordingSink sink;
  EXPECT_EQ(assembleTo(source, object, sink), RunOutcome::AssemblyFailed);
  // The exact list proves two things at once: the old object is gone, and no helper file was left
  // beside the source.
  EXPECT_EQ(namesIn(dir), std::vector<std::string>{"PROG.ASM"});
}

TEST(ObjectOutput, ASymbolicLinkIsFollowedOnSuccessAndOnlyTheLinkGoesOnFailure) {
  TempDir dir;
  const std::string good = dir.write("GOOD.ASM", "* fine\n");
  const std::string bad = dir.write("BAD.ASM", "BADMNEMONIC\n");
  fs::create_directories(dir.path() / "out");
  const std::string target = dir.write("out/REAL.COD", "an older object");
  const std::string link = dir.file("LINK.COD");
  fs::create_symlink("out/REAL.COD", link);
  RecordingSink sink;

  EXPECT_EQ(assembleTo(good, link, sink), RunOutcome::Succeeded);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(hexBytes(TempDir::read(target)), emptyObject);
  EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"BAD.ASM", "GOOD.ASM", "LINK.COD", "out"}));

  // A failure removes the name given, the link, and never the file it
  // leads to, which the user did not name.
  EXPECT_EQ(assembleTo(bad, link, sink), RunOutcome::AssemblyFailed);
  EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
  EXPECT_EQ(hexBytes(TempDir::read(target)), emptyObject);

  // A link to a file not there yet creates that file; a failure then
  // removes the link and leaves nothing where it led.
  fs::remove(target);
  fs::create_symlink("out/REAL.COD", link);
  EXPECT_EQ(assembleTo(good, link, sink), RunOutcome::Succeeded);
  EXPECT_EQ(hexBytes(TempDir::read(target)), emptyObject);
  EXPECT_TRUE(fs::is_symlink(link));
  fs::remove(target);
  EXPECT_EQ(assembleTo(bad, link, sink), RunOutcome::AssemblyFailed);
  EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
  EXPECT_FALSE(fs::exists(target));
}

TEST(ObjectOutput, AChainOfLinksLeadsToTheLastTargetEachReadFromItsOwnDirectory) {
  TempDir dir;
  const std::string good = dir.write("GOOD.ASM", "* fine\n");
  fs::create_directories(dir.path() / "out");
  const std::string target = dir.write("out/REAL.COD", "an older object");
  fs::create_symlink("REAL.COD", dir.file("out/MID.COD"));
  const std::string link = dir.file("LINK.COD");
  fs::create_symlink("out/MID.COD", link);
  RecordingSink sink;
  EXPECT_EQ(assembleTo(good, link, sink), RunOutcome::Succeeded);
  EXPECT_EQ(hexBytes(TempDir::read(target)), emptyObject);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_TRUE(fs::is_symlink(dir.file("out/MID.COD")));
  EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"GOOD.ASM", "LINK.COD", "out"}));
}

TEST(ObjectOutput, DescriptorNamesAreOpenedAsGiven) {
  // /dev/fd/N of a pipe leads to no file name: it is opened as named.
  TempDir dir;
  const std::string good = dir.write("GOOD.ASM", "* fine\n");
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  RecordingSink sink;
  ASSERT_EQ(assembleTo(good, "/dev/fd/" + std::to_string(ends[1]), sink), RunOutcome::Succeeded);
  ::close(ends[1]);
  char buffer[64];
  ASSERT_EQ(::read(ends[0], buffer, sizeof buffer), 13);
  EXPECT_EQ(hexBytes(std::string(buffer, 13)), emptyObject);
  ::close(ends[0]);

  // A socket cannot be opened again by name: its descriptor is written.
  int pair[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
  ASSERT_EQ(assembleTo(good, "/dev/fd/" + std::to_string(pair[1]), sink), RunOutcome::Succeeded);
  ASSERT_EQ(::read(pair[0], buffer, sizeof buffer), 13);
  EXPECT_EQ(hexBytes(std::string(buffer, 13)), emptyObject);
  ::close(pair[0]);
  ::close(pair[1]);
}

// Reads the object file each time the run shows its progress.
class WatchingProgress final : public ProgressWindow {
 public:
  explicit WatchingProgress(std::string object) : object_(std::move(object)) {}
  void open(const ProgressBounds&, const std::string&) override {}
  // Each call stores the complete content at that moment, so a truncated or half-written object
  // would show up as a differing entry.
  void redraw(const std::string&, const std::string&) override {
    seen.push_back(TempDir::read(object_));
  }
  void close() override {}
  std::vector<std::string> seen;

 private:
  std::string object_;
};

TEST(ObjectOutput, WhileTheRunGoesOnTheOldObjectStaysAsItWas) {
  // A run killed at any of these moments leaves the old object whole.
  TempDir dir;
  const std::string source = dir.write("PROG.ASM", "RTN\nRTN\nRTN\n");
  const std::string object = dir.write("PROG.COD", "an older object");
  RecordingSink sink;
  WatchingProgress progress(object);
  const AssemblySettings settings{CompileMode::CompileToDisk, 0};
  EXPECT_EQ(runAssembly(source, object, settings, sink, progress), RunOutcome::Succeeded);
  // Three source lines give three redraws. All three reads must still find the old text, so the
  // new object may replace it only after the last line.
  EXPECT_EQ(progress.seen, std::vector<std::string>(3, "an older object"));
  EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"PROG.ASM", "PROG.COD"}));
}

// The failing run comes first for each path, so a removal of the device or of the link would be
// seen before the successful run could hide it.
TEST(ObjectOutput, DevNullIsWrittenOnlyOnSuccessAndNeverRemoved) {
  TempDir dir;
  const std::string good = dir.write("GOOD.ASM", "* fine\n");
  const std::string bad = dir.write("BAD.ASM", "BADMNEMONIC\n");
  const std::string link = dir.file("NULL.COD");
  fs::create_symlink("/dev/null", link);
  RecordingSink sink;
  for (const std::string& object : {std::string("/dev/null"), link}) {
    EXPECT_EQ(assembleTo(bad, object, sink), RunOutcome::AssemblyFailed) << object;
    EXPECT_TRUE(fs::is_character_file("/dev/null")) << object;
    EXPECT_EQ(assembleTo(good, object, sink), RunOutcome::Succeeded) << object;
    EXPECT_TRUE(fs::is_character_file("/dev/null")) << object;
    EXPECT_TRUE(fs::is_symlink(link));
  }
}

TEST(ObjectOutput, AFifoIsOpenedOnlyAtTheEndOfASuccessfulRun) {
  TempDir dir;
  const std::string good = dir.write("GOOD.ASM", "* fine\n");
  const std::string bad = dir.write("BAD.ASM", "BADMNEMONIC\n");
  const std::string fifo = dir.file("PIPE.COD");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The reader is open without waiting, so that a writer never blocks.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  RecordingSink sink;
  char buffer[64];

  EXPECT_EQ(assembleTo(bad, fifo, sink), RunOutcome::AssemblyFailed);
  EXPECT_TRUE(fs::is_fifo(fifo));
  // With no writer the read returns 0, and with one that has written nothing it returns -1,
  // because the reader does not wait. Both mean that no byte arrived.
  EXPECT_LE(::read(reader, buffer, sizeof buffer), 0);  // nothing was written

  EXPECT_EQ(assembleTo(good, fifo, sink), RunOutcome::Succeeded);
  const ssize_t count = ::read(reader, buffer, sizeof buffer);
  // The object comes through the pipe whole: 13 bytes, the length of emptyObject, in one read.
  ASSERT_EQ(count, 13);
  EXPECT_EQ(hexBytes(std::string(buffer, 13)), emptyObject);
  EXPECT_TRUE(fs::is_fifo(fifo));
  ::close(reader);
}

TEST(ObjectOutput, AnObjectThatCannotBeWrittenIsReportedBeforeTheRun) {
  TempDir dir;
  const std::string source = dir.write("PROG.ASM", "* fine\n");
  // A directory in the object's place makes it impossible to write. The source itself is fine, so
  // the failure can only come from the object path.
  fs::create_directories(dir.path() / "PROG.COD");
  RecordingSink sink;
  EXPECT_EQ(assembleTo(source, dir.file("PROG.COD"), sink), RunOutcome::FileFailed);
  EXPECT_TRUE(fs::is_directory(dir.file("PROG.COD")));
  // A single box, naming the object path, means that no assembly error was reported besides it.
  ASSERT_EQ(sink.texts.size(), 1u);
  EXPECT_EQ(sink.texts[0],
            "\rImpossible de créer le fichier objet\r" + dir.file("PROG.COD") + "\r");
}

TEST(ObjectOutput, AnIncludeOfTheObjectFileStopsTheRunOnItsLine) {
  TempDir dir;
  const std::string include = dir.write("INC.asm", "GOVLNG 1\n");
  const std::string link = dir.file("LINK.asm");
  fs::create_symlink("INC.asm", link);
  struct Case {
    std::string statement;
    std::string object;
  };
  // The match must be made on the file reached and not on the spelling of its path: the include
  // may lack its extension, or either side may go through a link.
  const Case cases[] = {
      {"[" + include, include}, {"[" + dir.file("INC"), include},  // the extension added
      {"[" + link, include},                                       // through a link
      {"[" + include, link},    {"[[" + include + " 0", include},  // an object include as well
  };
  for (const Case& c : cases) {
    const std::string source = dir.write("MAIN.ASM", "* first\n" + c.statement + "\nRTN\n");
    RecordingSink sink;
    EXPECT_EQ(assembleTo(source, c.object, sink), RunOutcome::AssemblyFailed) << c.statement;
    ASSERT_EQ(sink.texts.size(), 1u) << c.statement;
    EXPECT_EQ(sink.texts[0], "ERREUR lors de la compilation\rligne 2: Fichier objet inclus \r--> " +
                                 c.statement + "\r")
        << c.statement;
    // A failed run otherwise removes the old object. Here that object is also a source of the
    // user, so its text must survive.
    EXPECT_EQ(TempDir::read(include), "GOVLNG 1\n") << c.statement;
    EXPECT_TRUE(fs::is_symlink(link));
  }
}

// Found by the fuzzer: the include of the object file is the second error of
// its statement (a bad label comes first). The file is an included source
// all the same, and stays as it was.
TEST(ObjectOutput, AnIncludedObjectFileStaysAlsoWhenAnotherErrorComesFirst) {
  TempDir dir;
  const std::string object = dir.write("OUT.COD", "stale");
  // The 26-letter label is refused as a name, yet the include after it is still handled, which
  // gives two errors on one line.
  const std::string statement = ":ABCDEFGHIJKLMNOPQRSTUVWXYZ [" + object;
  const std::string source = dir.write("MAIN.ASM", statement + "\nRTN\n");
  RecordingSink sink;
  EXPECT_EQ(assembleTo(source, object, sink), RunOutcome::AssemblyFailed);
  // The order matters: the label's error is reported first, so a check of the first error alone
  // would not notice the included object.
  ASSERT_EQ(sink.texts.size(), 2u);
  EXPECT_EQ(sink.texts[0],
            "ERREUR lors de la compilation\rligne 1: Nom Incorrect \r--> " + statement + "\r");
  EXPECT_EQ(sink.texts[1], "ERREUR lors de la compilation\rligne 1: Fichier objet inclus \r--> " +
                               statement + "\r");
  EXPECT_EQ(TempDir::read(object), "stale");
  EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"MAIN.ASM", "OUT.COD"}));
}

}  // namespace
}  // namespace quarnel
