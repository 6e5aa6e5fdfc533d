/*
 * Checks saving, loading and emergency copies against real files in a directory made for each
 * test. Saves run either with the default writer or with a FailingWriter that breaks one step, and
 * afterwards the tests compare the file, its backup and the list of names in the directory. That
 * list is what reveals a forgotten temporary file. A failed save has to leave everything as it
 * was.
 */
#include "tui/file_writer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace tui {
namespace {

namespace fs = std::filesystem;

// A missing file reads as an empty string, so names() is what shows whether a file is there.
std::string contents(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces any earlier content. The stream closes on return, so the bytes are in the file before
// the next step looks at it.
void put(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

// The mask drops the file type bits and keeps the permissions with the set-id and sticky bits. st
// starts zeroed, so a failed stat gives 0.
unsigned modeOf(const fs::path& p) {
  struct stat st {};
  ::stat(p.c_str(), &st);
  return st.st_mode & 07777;
}

class FileWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests that run at the same time out of each other's
    // directory.
    dir = fs::temp_directory_path() /
          ("quarnel-fw-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A process id can come round again, so leftovers of an interrupted run are removed first.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  /// Names in the directory, so a test sees that no temporary file stayed.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    // directory_iterator gives no fixed order; the comparisons need one.
    std::sort(out.begin(), out.end());
    return out;
  }

  fs::path dir;
};

TEST(BackupName, ReplacesTheExtension) {
  // Only a dot inside the last path component starts an extension, and only the last one: "a.b.c"
  // loses "c", while the dot in "/src.d" does not count. A leading dot belongs to the name, so
  // ".profile" gets the extension added.
  const std::pair<const char*, const char*> cases[] = {
      {"PROG.ASM", "PROG.BAK"},           {"PROG", "PROG.BAK"}, {"/src/prog.asm", "/src/prog.BAK"},
      {"/src.d/PROG", "/src.d/PROG.BAK"}, {"a.b.c", "a.b.BAK"}, {".profile", ".profile.BAK"},
      {"dir/.hidden", "dir/.hidden.BAK"},
  };
  for (const auto& [path, bak] : cases) EXPECT_EQ(backupName(path), bak) << path;
}

TEST_F(FileWriterTest, NewFileHoldsTheBlocksByteForByte) {
  const fs::path file = dir / "NEW.ASM";
  // The length is given because the text holds a zero byte, at which a plain literal would end: 9
  // bytes up to the "\n", 2 odd ones and 5 for " tail" make 16.
  const std::string odd = std::string("A=0\r\nB\rC\n\xff\x00 tail", 16);
  // The blocks are written one after the other with nothing between them; here the cut falls just
  // after the first "\r\n".
  ASSERT_EQ(saveFile(file, {odd.substr(0, 5), odd.substr(5)}, true), SaveResult::Saved);
  EXPECT_EQ(contents(file), odd);
  EXPECT_EQ(names(), std::vector<std::string>{"NEW.ASM"});  // no backup of nothing, no temporary
}

TEST_F(FileWriterTest, SaveKeepsThePreviousVersionAndThePermissions) {
  const fs::path file = dir / "PROG.ASM";
  put(file, "old text\n");
  put(dir / "PROG.BAK", "older text\n");
  ::chmod(file.c_str(), 0640);
  ASSERT_EQ(saveFile(file, {"new ", "text\n"}, true), SaveResult::Saved);
  EXPECT_EQ(contents(file), "new text\n");
  EXPECT_EQ(contents(dir / "PROG.BAK"), "old text\n");
  // The saved file takes over the mode of the one it replaces.
  EXPECT_EQ(modeOf(file), 0640U);
  EXPECT_EQ(names(), (std::vector<std::string>{"PROG.ASM", "PROG.BAK"}));

  // The first save makes PROG and has nothing to back up. The second keeps "x" as PROG.BAK, which
  // replaces the backup of PROG.ASM.
  ASSERT_EQ(saveFile(dir / "PROG", {"x"}, true), SaveResult::Saved);
  ASSERT_EQ(saveFile(dir / "PROG", {"y"}, true), SaveResult::Saved);
  EXPECT_EQ(contents(dir / "PROG.BAK"), "x");
}

TEST_F(FileWriterTest, WithoutBackupNoCopyIsMade) {
  put(dir / "A.ASM", "old");
  ASSERT_EQ(saveFile(dir / "A.ASM", {"new"}, false), SaveResult::Saved);
  EXPECT_EQ(names(), std::vector<std::string>{"A.ASM"});
}

/// Fails one chosen step; every other step goes to the disk.
class FailingWriter : public FileWriter {
 public:
  // The steps of a save that can be made to fail, one for each overridden method.
  enum Step { Create, Write, Finish, Rename, Link };
  explicit FailingWriter(Step step) : step_(step) {}
  int createTemporary(const std::string& d, std::string& p) override {
    return step_ == Create ? -1 : FileWriter::createTemporary(d, p);
  }
  bool writeAll(int fd, std::string_view b) override {
    // A full disk: part of the text arrives, then the write fails.
    if (step_ == Write && b.size() > 1) {
      // One byte really reaches the file, so the save has to discard a partly written temporary.
      // Blocks of a single byte pass without failing, so a test of this step needs a longer text.
      FileWriter::writeAll(fd, b.substr(0, 1));
      return false;
    }
    return FileWriter::writeAll(fd, b);
  }
  bool finish(int fd) override {
    // The real finish runs even when a failure is to be reported, so the descriptor is dealt with
    // as in a normal save.
    bool ok = FileWriter::finish(fd);
    return step_ != Finish && ok;
  }
  bool rename(const std::string& f, const std::string& t) override {
    return step_ != Rename && FileWriter::rename(f, t);
  }
  // Failing here stands for a file system without hard links.
  bool link(const std::string& f, const std::string& t) override {
    return step_ != Link && FileWriter::link(f, t);
  }

 private:
  Step step_;
};

TEST_F(FileWriterTest, AFailedSaveLeavesTheFileAndItsBackupAlone) {
  // Only a failure to create the temporary file is reported as CreateFailed; the three later steps
  // all count as WriteFailed.
  const struct {
    FailingWriter::Step step;
    SaveResult result;
  } cases[] = {
      {FailingWriter::Create, SaveResult::CreateFailed},
      {FailingWriter::Write, SaveResult::WriteFailed},
      {FailingWriter::Finish, SaveResult::WriteFailed},
      {FailingWriter::Rename, SaveResult::WriteFailed},
  };
  for (const auto& c : cases) {
    // Both files are written afresh, so damage done in one case cannot hide in the next.
    put(dir / "PROG.ASM", "previous\n");
    put(dir / "PROG.BAK", "backup\n");
    FailingWriter writer(c.step);
    EXPECT_EQ(saveFile(dir / "PROG.ASM", {"replacement text\n"}, true, writer), c.result) << c.step;
    EXPECT_EQ(contents(dir / "PROG.ASM"), "previous\n") << c.step;
    // The Rename case is the strict one: the new text is complete by then, and still the old
    // backup must not have been lost.
    EXPECT_EQ(contents(dir / "PROG.BAK"), "backup\n") << c.step;
    EXPECT_EQ(names(), (std::vector<std::string>{"PROG.ASM", "PROG.BAK"})) << c.step;
  }
}

TEST_F(FileWriterTest, WithoutHardLinksTheBackupIsACopy) {
  put(dir / "PROG.ASM", "previous\n");
  FailingWriter writer(FailingWriter::Link);
  // A refused link is no reason to fail the save: the old content reaches PROG.BAK another way.
  ASSERT_EQ(saveFile(dir / "PROG.ASM", {"new\n"}, true, writer), SaveResult::Saved);
  EXPECT_EQ(contents(dir / "PROG.BAK"), "previous\n");
  EXPECT_EQ(names(), (std::vector<std::string>{"PROG.ASM", "PROG.BAK"}));
}

TEST_F(FileWriterTest, ALinkKeepsPointingAtItsFile) {
  fs::create_directories(dir / "real");
  put(dir / "real" / "PROG.ASM", "old");
  // A relative target is resolved from the directory of the link, so this means dir/real/PROG.ASM.
  fs::create_symlink("real/PROG.ASM", dir / "LINK.ASM");
  ASSERT_EQ(saveFile(dir / "LINK.ASM", {"new"}, true), SaveResult::Saved);
  // Renaming a new file over LINK.ASM would turn the link into a plain file. The save therefore
  // has to work on the target, and the backup lands beside the target too.
  EXPECT_TRUE(fs::is_symlink(dir / "LINK.ASM"));
  EXPECT_EQ(contents(dir / "real" / "PROG.ASM"), "new");
  EXPECT_EQ(contents(dir / "real" / "PROG.BAK"), "old");
}

TEST_F(FileWriterTest, ADeviceOrPipeIsNeverReplaced) {
  const fs::path fifo = dir / "PIPE";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Nothing reads from this pipe, so an ordinary open for writing would block. The save has to
  // refuse it by its type, as it does the directory below.
  EXPECT_EQ(saveFile(fifo, {"text"}, true), SaveResult::CreateFailed);
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(saveFile(dir, {"text"}, true), SaveResult::CreateFailed);
}

TEST_F(FileWriterTest, AReadOnlyDirectoryRefusesTheSave) {
  // Permission bits do not stop root, so the save would succeed there.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
  put(dir / "PROG.ASM", "previous");
  // Without write permission no entry can be added, so the temporary file cannot be made, although
  // PROG.ASM itself can still be reached.
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(saveFile(dir / "PROG.ASM", {"new"}, true), SaveResult::CreateFailed);
  // Given back before the test ends; otherwise TearDown could not delete the file inside.
  fs::permissions(dir, fs::perms::owner_all);
  EXPECT_EQ(contents(dir / "PROG.ASM"), "previous");
}

TEST_F(FileWriterTest, LoadGivesTheBytesOrRefuses) {
  const std::string odd("x\r\n\0\xfe\r", 6);
  put(dir / "ODD", odd);
  // Starts filled to show that loading replaces the string and does not append to it.
  std::string bytes = "stale";
  EXPECT_EQ(loadFile(dir / "ODD", bytes), LoadResult::Loaded);
  EXPECT_EQ(bytes, odd);
  EXPECT_EQ(loadFile(dir / "MISSING", bytes), LoadResult::ReadFailed);
  EXPECT_EQ(loadFile(dir, bytes), LoadResult::ReadFailed);  // a directory is not a text
}

TEST_F(FileWriterTest, EmergencyCopiesNeverReplaceAFile) {
  const fs::path file = dir / "PROG.ASM";
  put(file, "on disk");
  // The name used is returned. ".save" is free the first time; the second copy finds it taken and
  // moves on to ".save.1".
  EXPECT_EQ(writeEmergencyCopy(file, {"unsaved ", "one"}), file.string() + ".save");
  EXPECT_EQ(writeEmergencyCopy(file, {"unsaved two"}), file.string() + ".save.1");
  EXPECT_EQ(contents(file.string() + ".save"), "unsaved one");
  EXPECT_EQ(contents(file.string() + ".save.1"), "unsaved two");
  EXPECT_EQ(contents(file), "on disk");

  // A text without a name is saved into the current directory, so the test moves into its own and
  // goes back before TearDown removes it.
  const fs::path before = fs::current_path();
  fs::current_path(dir);
  EXPECT_EQ(writeEmergencyCopy("", {"untitled"}), "QUARNEL.save");
  fs::current_path(before);
  EXPECT_EQ(contents(dir / "QUARNEL.save"), "untitled");
}

}  // namespace
}  // namespace tui
