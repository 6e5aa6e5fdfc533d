#include "tui/file_writer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/tui/ordinary_user.h"
#include "tui/file_save.h"

namespace tui {
namespace {

namespace fs = std::filesystem;
using test::asOrdinaryUser;
using test::giveToOrdinaryUser;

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

struct stat statOf(const fs::path& p) {
  struct stat st {};
  ::stat(p.c_str(), &st);
  return st;
}

/// The number of a process that has ended (its number is free again).
pid_t endedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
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
  enum Step { None, Create, Write, Finish, Rename, Link, Reserve, Owner, MayWrite, Truncate };
  explicit FailingWriter(Step step) : step_(step) {}
  int createNew(const std::string& p) override {
    return step_ == Create ? -1 : FileWriter::createNew(p);
  }
  int openExisting(const std::string& p) override {
    return step_ == Create ? -1 : FileWriter::openExisting(p);
  }
  bool writeAll(int fd, std::string_view b) override {
    // A full disk: part of the text arrives, then the write fails.
    if (step_ == Write && b.size() > 1) {
      FileWriter::writeAll(fd, b.substr(0, 1));
      return false;
    }
    return FileWriter::writeAll(fd, b);
  }
  bool finish(int fd) override {
    bool ok = FileWriter::finish(fd);
    return step_ != Finish && ok;
  }
  bool rename(const std::string& f, const std::string& t) override {
    return step_ != Rename && FileWriter::rename(f, t);
  }
  bool link(const std::string& f, const std::string& t) override {
    return step_ != Link && FileWriter::link(f, t);
  }
  bool reserve(int fd, std::uint64_t size) override {
    return step_ != Reserve && FileWriter::reserve(fd, size);
  }
  bool setOwner(int fd, unsigned owner, unsigned group) override {
    ownerAsked = true;
    return step_ != Owner && FileWriter::setOwner(fd, owner, group);
  }
  bool mayWrite(const std::string& p) override {
    return step_ != MayWrite && FileWriter::mayWrite(p);
  }
  bool truncate(int fd, std::uint64_t size) override {
    return step_ != Truncate && FileWriter::truncate(fd, size);
  }

  bool ownerAsked = false;

 private:
  Step step_;
};

TEST_F(FileWriterTest, AFailedSaveLeavesTheFileAndItsBackupAlone) {
  const struct {
    FailingWriter::Step step;
    SaveResult result;
  } cases[] = {
      {FailingWriter::Create, SaveResult::CreateFailed},
      {FailingWriter::Write, SaveResult::WriteFailed},
      {FailingWriter::Finish, SaveResult::WriteFailed},
      {FailingWriter::Rename, SaveResult::WriteFailed},
      {FailingWriter::MayWrite, SaveResult::CreateFailed},
  };
  for (const auto& c : cases) {
    put(dir / "PROG.ASM", "previous\n");
    put(dir / "PROG.BAK", "backup\n");
    FailingWriter writer(c.step);
    EXPECT_EQ(saveFile(dir / "PROG.ASM", {"replacement text\n"}, true, writer), c.result) << c.step;
    EXPECT_EQ(contents(dir / "PROG.ASM"), "previous\n") << c.step;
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

TEST_F(FileWriterTest, AWritableFileInAReadOnlyDirectoryIsRewrittenInPlace) {
  put(dir / "PROG.ASM", "previous");
  put(dir / "LOCKED.ASM", "theirs");
  ::chmod((dir / "LOCKED.ASM").c_str(), 0444);
  giveToOrdinaryUser(dir);
  giveToOrdinaryUser(dir / "PROG.ASM");
  giveToOrdinaryUser(dir / "LOCKED.ASM");
  const ino_t inode = statOf(dir / "PROG.ASM").st_ino;
  ::chmod(dir.c_str(), 0555);
  const int failed = asOrdinaryUser([&] {
    if (saveFile(dir / "PROG.ASM", {"new text"}, true) != SaveResult::Saved) return 1;
    // A new file cannot be made there, nor a file the user may not write replaced.
    if (saveFile(dir / "NEW.ASM", {"new"}, true) != SaveResult::CreateFailed) return 2;
    if (saveFile(dir / "LOCKED.ASM", {"mine"}, true) != SaveResult::CreateFailed) return 3;
    return 0;
  });
  ::chmod(dir.c_str(), 0755);
  if (failed == test::noOrdinaryUser) GTEST_SKIP() << "cannot run as an ordinary user";
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(contents(dir / "PROG.ASM"), "new text");
  EXPECT_EQ(statOf(dir / "PROG.ASM").st_ino, inode);
  EXPECT_EQ(contents(dir / "LOCKED.ASM"), "theirs");
  EXPECT_EQ(names(), (std::vector<std::string>{"LOCKED.ASM", "PROG.ASM"}));  // no backup
}

TEST_F(FileWriterTest, AHardLinkedFileInAReadOnlyDirectoryIsRewrittenWithoutABackup) {
  // Its other name keeps sharing the text; the backup, which would need a
  // new name, is left out as for a file of one name.
  put(dir / "H1.ASM", "previous");
  ASSERT_EQ(::link((dir / "H1.ASM").c_str(), (dir / "H2.ASM").c_str()), 0);
  giveToOrdinaryUser(dir);
  giveToOrdinaryUser(dir / "H1.ASM");
  ::chmod(dir.c_str(), 0555);
  const int failed = asOrdinaryUser(
      [&] { return saveFile(dir / "H1.ASM", {"new text"}, true) == SaveResult::Saved ? 0 : 1; });
  ::chmod(dir.c_str(), 0755);
  if (failed == test::noOrdinaryUser) GTEST_SKIP() << "cannot run as an ordinary user";
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(contents(dir / "H2.ASM"), "new text");
  EXPECT_EQ(statOf(dir / "H1.ASM").st_ino, statOf(dir / "H2.ASM").st_ino);
  EXPECT_EQ(names(), (std::vector<std::string>{"H1.ASM", "H2.ASM"}));
}

TEST_F(FileWriterTest, EveryModeBitSurvivesTheSave) {
  // Setuid and setgid are cleared by a write of an ordinary user.
  for (unsigned mode : {0600U, 0640U, 02750U, 04755U, 0604U}) {
    const fs::path file = dir / "PROG.ASM";
    put(file, "old");
    giveToOrdinaryUser(dir);
    giveToOrdinaryUser(file);
    ::chmod(file.c_str(), mode);
    const int failed =
        asOrdinaryUser([&] { return saveFile(file, {"new"}, true) == SaveResult::Saved ? 0 : 1; });
    if (failed == test::noOrdinaryUser) GTEST_SKIP() << "cannot run as an ordinary user";
    EXPECT_EQ(failed, 0) << std::oct << mode;
    EXPECT_EQ(contents(file), "new") << std::oct << mode;
    EXPECT_EQ(modeOf(file), mode) << std::oct << mode;
    fs::remove(dir / "PROG.BAK");
  }
}

TEST_F(FileWriterTest, HardLinksKeepSharingTheText) {
  put(dir / "H1.ASM", "old text\n");
  ASSERT_EQ(::link((dir / "H1.ASM").c_str(), (dir / "H2.ASM").c_str()), 0);
  put(dir / "H1.BAK", "older\n");
  ASSERT_EQ(saveFile(dir / "H1.ASM", {"new ", "longer text\n"}, true), SaveResult::Saved);
  EXPECT_EQ(contents(dir / "H2.ASM"), "new longer text\n");
  EXPECT_EQ(statOf(dir / "H1.ASM").st_ino, statOf(dir / "H2.ASM").st_ino);
  // The backup is a copy of the previous version, not a third name.
  EXPECT_EQ(contents(dir / "H1.BAK"), "old text\n");
  EXPECT_EQ(statOf(dir / "H1.BAK").st_nlink, 1U);
  ASSERT_EQ(saveFile(dir / "H2.ASM", {"short"}, true), SaveResult::Saved);
  EXPECT_EQ(contents(dir / "H1.ASM"), "short");
  EXPECT_EQ(contents(dir / "H2.BAK"), "new longer text\n");
  EXPECT_EQ(names(), (std::vector<std::string>{"H1.ASM", "H1.BAK", "H2.ASM", "H2.BAK"}));
}

TEST_F(FileWriterTest, AFailedRewriteInPlaceLeavesTheFileAlone) {
  // A full disk is found by the reservation, before a byte changes.
  const FailingWriter::Step steps[] = {FailingWriter::Reserve, FailingWriter::Create,
                                       FailingWriter::MayWrite};
  for (FailingWriter::Step step : steps) {
    put(dir / "H1.ASM", "old text\n");
    fs::remove(dir / "H2.ASM");
    ASSERT_EQ(::link((dir / "H1.ASM").c_str(), (dir / "H2.ASM").c_str()), 0);
    FailingWriter writer(step);
    EXPECT_NE(saveFile(dir / "H1.ASM", {"a much longer new text\n"}, false, writer),
              SaveResult::Saved)
        << step;
    EXPECT_EQ(contents(dir / "H2.ASM"), "old text\n") << step;
    EXPECT_EQ(names(), (std::vector<std::string>{"H1.ASM", "H2.ASM"})) << step;
  }
}

TEST_F(FileWriterTest, TheOwnerAndGroupStay) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user takes root";
  // When the new file can be given the old one's owner it replaces it; when
  // it cannot, the old file is rewritten in place and the backup is a copy.
  for (FailingWriter::Step step : {FailingWriter::None, FailingWriter::Owner}) {
    const fs::path file = dir / "THEIRS.ASM";
    put(file, "old");
    ASSERT_EQ(::chown(file.c_str(), test::nobodyUser, test::nobodyGroup), 0);
    const ino_t inode = statOf(file).st_ino;
    FailingWriter writer(step);
    ASSERT_EQ(saveFile(file, {"new"}, true, writer), SaveResult::Saved) << step;
    EXPECT_TRUE(writer.ownerAsked) << step;
    EXPECT_EQ(contents(file), "new") << step;
    EXPECT_EQ(statOf(file).st_uid, test::nobodyUser) << step;
    EXPECT_EQ(statOf(file).st_gid, test::nobodyGroup) << step;
    EXPECT_EQ(statOf(file).st_ino == inode, step == FailingWriter::Owner) << step;
    EXPECT_EQ(contents(dir / "THEIRS.BAK"), "old") << step;
    EXPECT_EQ(names(), (std::vector<std::string>{"THEIRS.ASM", "THEIRS.BAK"})) << step;
  }
}

TEST_F(FileWriterTest, ABackupCopyIsForTheFilesGroupOnly) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs a user with a group of its own and another one";
  // nobody writes root's file through the group root, one of its groups but
  // not its own: the file is rewritten in place, and its backup, a copy
  // nobody makes, must belong to the group root too, not to nobody's group.
  const fs::path file = dir / "TEAM.ASM";
  put(file, "old");
  ::chmod(file.c_str(), 0660);
  giveToOrdinaryUser(dir);
  const pid_t child = ::fork();
  if (child == 0) {
    const gid_t groups[] = {0};
    if (::setgroups(1, groups) != 0 || ::setgid(test::nobodyGroup) != 0 ||
        ::setuid(test::nobodyUser) != 0) {
      ::_exit(255);
    }
    ::_exit(saveFile(file, {"new"}, true) == SaveResult::Saved ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 255) GTEST_SKIP() << "cannot become an ordinary user";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(contents(file), "new");
  EXPECT_EQ(statOf(file).st_uid, 0U);
  EXPECT_EQ(contents(dir / "TEAM.BAK"), "old");
  EXPECT_EQ(statOf(dir / "TEAM.BAK").st_gid, 0U);
  EXPECT_EQ(modeOf(dir / "TEAM.BAK"), 0660U);
}

TEST_F(FileWriterTest, AnOrdinaryUsersSaveKeepsAnotherOwnersFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs a file of another user";
  // The directory and the file are writable by all; the file is another
  // user's, which a new file could not be.
  const fs::path file = dir / "SHARED.ASM";
  put(file, "old");
  ::chmod(file.c_str(), 0666);
  ::chmod(dir.c_str(), 0777);
  const struct stat before = statOf(file);
  const int failed =
      asOrdinaryUser([&] { return saveFile(file, {"new"}, true) == SaveResult::Saved ? 0 : 1; });
  ::chmod(dir.c_str(), 0755);
  if (failed == test::noOrdinaryUser) GTEST_SKIP() << "cannot run as an ordinary user";
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(contents(file), "new");
  EXPECT_EQ(statOf(file).st_uid, before.st_uid);
  EXPECT_EQ(statOf(file).st_ino, before.st_ino);
  EXPECT_EQ(contents(dir / "SHARED.BAK"), "old");
}

TEST_F(FileWriterTest, TemporariesOfEndedProcessesGoOnTheNextSave) {
  const std::string dead = std::to_string(endedProcess());
  const std::vector<std::string> stale = {".PROG.ASM.quarnel-" + dead,
                                          ".PROG.ASM.quarnel-" + dead + ".old",
                                          ".PROG.ASM.quarnel-" + dead + ".save"};
  // A running process's, another file's, and names that only look alike stay.
  const std::vector<std::string> kept = {".OTHER.ASM.quarnel-" + dead,
                                         ".PROG.ASM.quarnel-" + std::to_string(::getppid()),
                                         ".PROG.ASM.quarnel-" + dead + "x", ".PROG.ASM.quarnel-"};
  for (const auto& name : stale) put(dir / name, "left by a killed save");
  for (const auto& name : kept) put(dir / name, "not ours to remove");
  put(dir / "PROG.ASM", "old");
  ASSERT_EQ(saveFile(dir / "PROG.ASM", {"new"}, false), SaveResult::Saved);
  std::vector<std::string> expected = kept;
  expected.push_back("PROG.ASM");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names(), expected);
}

TEST_F(FileWriterTest, AKilledSaveLeavesTheFileAndATemporaryNamedAfterIt) {
  // The process is killed in the middle of writing the new text.
  class KilledWriter : public FileWriter {
   public:
    bool writeAll(int fd, std::string_view b) override {
      FileWriter::writeAll(fd, b.substr(0, b.size() / 2));
      ::kill(::getpid(), SIGKILL);
      return false;
    }
  };
  put(dir / "PROG.ASM", "previous\n");
  const pid_t child = ::fork();
  if (child == 0) {
    KilledWriter writer;
    saveFile(dir / "PROG.ASM", {"the new text\n"}, true, writer);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(contents(dir / "PROG.ASM"), "previous\n");
  const std::string temporary = ".PROG.ASM.quarnel-" + std::to_string(child);
  EXPECT_EQ(names(), (std::vector<std::string>{temporary, "PROG.ASM"}));
  ASSERT_EQ(saveFile(dir / "PROG.ASM", {"saved\n"}, true), SaveResult::Saved);
  EXPECT_EQ(names(), (std::vector<std::string>{"PROG.ASM", "PROG.BAK"}));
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

}  // namespace
}  // namespace tui
