#include "tui/rescue_copy.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>

#include "tests/tui/ordinary_user.h"
#include "tests/tui/temp_directory.h"

namespace tui {
namespace {

namespace fs = std::filesystem;
using test::TempDirectory;

std::string contents(const std::string& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

unsigned modeOf(const std::string& p) {
  struct stat st {};
  ::stat(p.c_str(), &st);
  return st.st_mode & 07777;
}

std::vector<std::string> namesIn(const std::string& directory) {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(directory, ec))
    out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

/// Sets an environment variable for the time of a test, or unsets it.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedVariable() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

/// A disk that takes no new file in the refused directories (read only, or full).
class RefusingWriter : public FileWriter {
 public:
  explicit RefusingWriter(std::set<std::string> refused) : refused_(std::move(refused)) {}
  int createNew(const std::string& path) override {
    if (refused_.count(directoryOf(path)) != 0) {
      errno = EROFS;
      return -1;
    }
    return FileWriter::createNew(path);
  }

 private:
  std::set<std::string> refused_;
};

TEST(RescueCopy, NeverReplacesAFile) {
  TempDirectory dir;
  const std::string file = dir.path() + "PROG.ASM";
  dir.file("PROG.ASM", "on disk");
  EXPECT_EQ(writeRescueCopy(file, {"unsaved ", "one"}).copyName, file + ".save");
  EXPECT_EQ(writeRescueCopy(file, {"unsaved two"}).copyName, file + ".save.1");
  EXPECT_EQ(contents(file + ".save"), "unsaved one");
  EXPECT_EQ(contents(file + ".save.1"), "unsaved two");
  EXPECT_EQ(contents(file), "on disk");

  test::CurrentDirectory here(dir.path());
  const RescueCopy untitled = writeRescueCopy("", {"untitled"});
  EXPECT_EQ(untitled.copyName, dir.path() + "QUARNEL.save");
  EXPECT_EQ(contents(dir.path() + "QUARNEL.save"), "untitled");
  EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"PROG.ASM", "PROG.ASM.save",
                                                           "PROG.ASM.save.1", "QUARNEL.save"}));
}

TEST(RescueCopy, HasItsFilesPermissionsNeverMore) {
  TempDirectory dir;
  const struct {
    unsigned fileMode;
    unsigned copyMode;
  } cases[] = {{0600, 0600}, {0640, 0640}, {0644, 0644}, {04755, 0755}, {0400, 0400}};
  for (const auto& c : cases) {
    const std::string file = dir.path() + "PRIV.ASM";
    dir.file("PRIV.ASM", "text");
    ::chmod(file.c_str(), c.fileMode);
    const RescueCopy copy = writeRescueCopy(file, {"changed"});
    ASSERT_EQ(copy.copyName, file + ".save") << std::oct << c.fileMode;
    EXPECT_EQ(modeOf(copy.copyName), c.copyMode) << std::oct << c.fileMode;
    fs::remove(copy.copyName);
    fs::remove(file);
  }
  // An untitled text, and a file that has gone: the owner's alone.
  test::CurrentDirectory here(dir.path());
  EXPECT_EQ(modeOf(writeRescueCopy("", {"untitled"}).copyName), 0600U);
  EXPECT_EQ(modeOf(writeRescueCopy(dir.path() + "GONE.ASM", {"x"}).copyName), 0600U);
}

TEST(RescueCopy, GoesElsewhereWhenItsFilesDirectoryRefusesIt) {
  TempDirectory dir;
  dir.directory("src");
  dir.directory("tmp");
  const std::string file = dir.path() + "src/PROG.ASM";
  const std::string src = dir.path() + "src";
  const std::string state = dir.path() + "state/quarnel";
  const std::string tmp = dir.path() + "tmp";
  ScopedVariable stateHome("XDG_STATE_HOME", (dir.path() + "state").c_str());
  ScopedVariable tmpdir("TMPDIR", tmp.c_str());
  const struct {
    std::set<std::string> refused;
    std::string copy;
  } cases[] = {
      {{}, file + ".save"},
      {{src}, state + "/PROG.ASM.save"},
      {{src, state}, tmp + "/PROG.ASM.save"},
      {{src, state, tmp}, ""},
  };
  for (const auto& c : cases) {
    RefusingWriter writer(c.refused);
    const RescueCopy copy = writeRescueCopy(file, {"unsaved"}, writer);
    EXPECT_EQ(copy.copyName, c.copy) << c.refused.size();
    if (c.copy.empty()) {
      EXPECT_EQ(copy.reason, std::strerror(EROFS));
      EXPECT_EQ(rescueReport(copy), "quarnel: the unsaved text of " + file +
                                        " could not be written anywhere: " + std::strerror(EROFS));
    } else {
      EXPECT_EQ(contents(c.copy), "unsaved");
      EXPECT_EQ(rescueReport(copy),
                "quarnel: the unsaved text of " + file + " was written to " + c.copy);
      fs::remove(c.copy);
    }
  }
  // The state directory is made for the user alone.
  EXPECT_EQ(modeOf(state), 0700U);

  // A directory removed while its file was open.
  fs::remove_all(src);
  EXPECT_EQ(writeRescueCopy(file, {"unsaved"}).copyName, state + "/PROG.ASM.save");
}

TEST(RescueCopy, AwayFromItsFileTheCopyIsItsOwnersAlone) {
  // Beside its file the copy is as readable as the file; elsewhere (a
  // shared $TMPDIR) the file's directory no longer guards it.
  TempDirectory dir;
  dir.directory("src");
  dir.directory("tmp");
  const std::string src = dir.path() + "src";
  const std::string state = dir.path() + "state/quarnel";
  const std::string tmp = dir.path() + "tmp";
  ScopedVariable stateHome("XDG_STATE_HOME", (dir.path() + "state").c_str());
  ScopedVariable tmpdir("TMPDIR", tmp.c_str());
  const struct {
    unsigned fileMode;
    std::set<std::string> refused;
    unsigned copyMode;
  } cases[] = {
      {0644, {}, 0644},           {0644, {src}, 0600},        {0644, {src, state}, 0600},
      {0755, {src, state}, 0700}, {0400, {src, state}, 0400},
  };
  for (const auto& c : cases) {
    const std::string file = src + "/PROG.ASM";
    dir.file("src/PROG.ASM", "text");
    ::chmod(file.c_str(), c.fileMode);
    RefusingWriter writer(c.refused);
    const RescueCopy copy = writeRescueCopy(file, {"unsaved"}, writer);
    ASSERT_FALSE(copy.copyName.empty()) << copy.reason;
    EXPECT_EQ(modeOf(copy.copyName), c.copyMode) << std::oct << c.fileMode << " " << copy.copyName;
    fs::remove(copy.copyName);
  }
}

TEST(RescueCopy, ItsGroupsBitsAreForItsFilesGroupAlone) {
  if (::geteuid() != 0) GTEST_SKIP() << "a file of a group the user is not in takes root";
  // PRIV.ASM is readable by the group root; the copy of a user who is not in
  // it would belong to the user's own group, which must not read it.
  TempDirectory dir;
  const std::string file = dir.path() + "PRIV.ASM";
  dir.file("PRIV.ASM", "text");
  ASSERT_EQ(::chown(file.c_str(), test::nobodyUser, 0), 0);
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  test::giveToOrdinaryUser(dir.path());
  const int failed = test::asOrdinaryUser([&] {
    const RescueCopy copy = writeRescueCopy(file, {"unsaved"});
    return copy.copyName == file + ".save" && modeOf(copy.copyName) == 0600 ? 0 : 1;
  });
  if (failed == test::noOrdinaryUser) GTEST_SKIP() << "cannot run as an ordinary user";
  EXPECT_EQ(failed, 0) << std::oct << modeOf(file + ".save");
  fs::remove(file + ".save");
  // Root's copy takes the file's group, and with it the group's bits.
  ASSERT_EQ(::chown(file.c_str(), test::nobodyUser, test::nobodyGroup), 0);
  const RescueCopy copy = writeRescueCopy(file, {"unsaved"});
  struct stat st {};
  ASSERT_EQ(::stat(copy.copyName.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640U);
  EXPECT_EQ(st.st_gid, test::nobodyGroup);
}

TEST(RescueCopy, ANameNearTheSystemsLimitGetsACopyThatFits) {
  // The name of a file may take all 255 bytes; ".save" and a number more
  // would not fit, so the copy's name is cut first, at a character's start.
  TempDirectory dir;
  std::string accents;
  for (int i = 0; i < 125; ++i) accents += "\xc3\xa9";  // é
  const std::string names[] = {std::string(251, 'n') + ".ASM", accents + ".ASM"};
  for (const std::string& name : names) {
    const std::string file = dir.path() + name;
    dir.file(name, "on disk");
    for (const char* text : {"first", "second"}) {
      const RescueCopy copy = writeRescueCopy(file, {text});
      ASSERT_FALSE(copy.copyName.empty()) << copy.reason;
      EXPECT_EQ(directoryOf(copy.copyName) + "/", dir.path());
      EXPECT_EQ(contents(copy.copyName), text);
      const std::string copyName = baseNameOf(copy.copyName);
      EXPECT_LE(copyName.size(), 255U);
      const std::string stem = copyName.substr(0, copyName.find(".save"));
      EXPECT_EQ(name.compare(0, stem.size(), stem), 0) << stem;
      EXPECT_NE(static_cast<unsigned char>(name[stem.size()]) & 0xC0, 0x80U)
          << "cut inside a character";
    }
    EXPECT_EQ(contents(file), "on disk");
  }
}

TEST(RescueCopy, TheStateDirectoryIsUnderHomeWithoutXdgStateHome) {
  ScopedVariable stateHome("XDG_STATE_HOME", nullptr);
  ScopedVariable home("HOME", "/home/someone");
  ScopedVariable tmpdir("TMPDIR", nullptr);
  EXPECT_EQ(rescueDirectories("/src/PROG.ASM"),
            (std::vector<std::string>{"/src", "/home/someone/.local/state/quarnel", "/tmp"}));
  // A relative XDG_STATE_HOME is not one (the XDG rule).
  ScopedVariable relative("XDG_STATE_HOME", "state");
  EXPECT_EQ(rescueDirectories("/PROG.ASM"),
            (std::vector<std::string>{"/", "/home/someone/.local/state/quarnel", "/tmp"}));
}

TEST(RescueCopy, AKilledCopyLeavesNoCopyThatLooksComplete) {
  // SIGKILL in the middle of writing: the copy's name never appears.
  class KilledWriter : public FileWriter {
   public:
    bool writeAll(int fd, std::string_view b) override {
      FileWriter::writeAll(fd, b.substr(0, b.size() / 2));
      ::kill(::getpid(), SIGKILL);
      return false;
    }
  };
  TempDirectory dir;
  const std::string file = dir.path() + "BIG.ASM";
  dir.file("BIG.ASM", "on disk");
  const pid_t child = ::fork();
  if (child == 0) {
    KilledWriter writer;
    writeRescueCopy(file, {std::string(1 << 20, 'x')}, writer);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(
      namesIn(dir.path()),
      (std::vector<std::string>{".BIG.ASM.quarnel-" + std::to_string(child) + ".save", "BIG.ASM"}));
  // The next copy of that file clears what the killed one left.
  EXPECT_EQ(writeRescueCopy(file, {"whole"}).copyName, file + ".save");
  EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"BIG.ASM", "BIG.ASM.save"}));
}

TEST(RescueCopy, TheReportSaysWhereAnUntitledTextWent) {
  RescueCopy copy;
  copy.copyName = "/tmp/QUARNEL.save";
  EXPECT_EQ(rescueReport(copy), "quarnel: an untitled text was written to /tmp/QUARNEL.save");
}

}  // namespace
}  // namespace tui
