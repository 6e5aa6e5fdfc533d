// Names the calculator takes, received files in a directory, and the UUCP
// lock of a port.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "link/calculator_files.h"
#include "link/directory_sink.h"
#include "link/port_lock.h"

namespace quarnel::link {
namespace {

std::string temporaryDirectory() {
  char name[] = "/tmp/quarnel-link-test-XXXXXX";
  return mkdtemp(name);
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(CalculatorFiles, TheNameIsTheBaseNameWithoutExtensionUpperCased) {
  EXPECT_EQ(calculatorNameFor("src/prog.cod"), "PROG");
  EXPECT_EQ(calculatorNameFor("/a.b/Game.v2.COD"), "GAME.V2");
  EXPECT_EQ(calculatorNameFor("NOEXT"), "NOEXT");
  EXPECT_EQ(calculatorNameFor(".hidden"), ".HIDDEN");
}

TEST(CalculatorFiles, NamesTheCalculatorCannotTakeAreExplained) {
  struct Case {
    std::string name;
    std::string problem;  // a part of it; empty when the name is good
  };
  const Case cases[] = {
      {"PROG", ""},
      {"a1B2", ""},
      {std::string(127, 'A'), ""},
      {"", "empty"},
      {std::string(128, 'A'), "127"},
      {"9LIVES", "start with a letter"},
      {"MY PROG", "' '"},
      {"GAME.V2", "'.'"},
      {"A-B", "'-'"},
      {"\xc3\xa9t\xc3\xa9", "start with a letter"},
      {"T\x01", "byte 1"},
  };
  for (const Case& c : cases) {
    const std::string problem = calculatorNameProblem(c.name);
    if (c.problem.empty()) {
      EXPECT_EQ(problem, "") << c.name;
    } else {
      EXPECT_NE(problem.find(c.problem), std::string::npos) << c.name << ": " << problem;
    }
  }
}

TEST(CalculatorFiles, AnObjectStartsWithItsSignature) {
  EXPECT_TRUE(isCalculatorObject("HPHP48-M\x01\x02"));
  EXPECT_FALSE(isCalculatorObject("HPHP48-"));
  EXPECT_FALSE(isCalculatorObject("hello"));
  EXPECT_FALSE(isCalculatorObject(""));
}

TEST(DirectorySink, KeepsAFileOnlyWhenTheSenderEndedItAndNeverOverwrites) {
  const std::string dir = temporaryDirectory();
  std::string reason;
  {
    DirectorySink sink(dir, false);
    ASSERT_TRUE(sink.open("PROG", reason)) << reason;
    ASSERT_TRUE(sink.write("HPHP48-M", reason));
    // Nothing under the name until the end of the file.
    EXPECT_NE(access((dir + "/PROG").c_str(), F_OK), 0);
    ASSERT_TRUE(sink.close(true, reason)) << reason;
    EXPECT_EQ(readFile(dir + "/PROG"), "HPHP48-M");
    // A second file of that name is refused, its old bytes kept.
    EXPECT_FALSE(sink.open("PROG", reason));
    EXPECT_NE(reason.find("exists"), std::string::npos);
    // A discarded or unfinished file leaves nothing.
    ASSERT_TRUE(sink.open("GONE", reason));
    sink.write("partial", reason);
    sink.close(false, reason);
    ASSERT_TRUE(sink.open("HALF", reason));
    sink.write("partial", reason);
  }
  EXPECT_NE(access((dir + "/GONE").c_str(), F_OK), 0);
  EXPECT_NE(access((dir + "/HALF").c_str(), F_OK), 0);
  {
    DirectorySink sink(dir, true);
    ASSERT_TRUE(sink.open("PROG", reason));
    sink.write("new", reason);
    ASSERT_TRUE(sink.close(true, reason));
    EXPECT_EQ(readFile(dir + "/PROG"), "new");
    // A name from the other side stays in the directory.
    EXPECT_EQ(sink.targetFor("../../etc/passwd"), dir + "/passwd");
    EXPECT_FALSE(sink.open("..", reason));
    EXPECT_FALSE(sink.open("", reason));
  }
  std::system(("rm -rf " + dir).c_str());
}

TEST(DirectorySink, LeavesAloneAFileThatHasTheTemporaryName) {
  const std::string dir = temporaryDirectory();
  const std::string other = dir + "/PROG.part" + std::to_string(getpid());
  std::ofstream(other) << "someone else's";
  // A name that appears while the transfer runs is not replaced either.
  std::string reason;
  DirectorySink sink(dir, false);
  ASSERT_TRUE(sink.open("PROG", reason)) << reason;
  ASSERT_TRUE(sink.write("HPHP48-M", reason));
  EXPECT_EQ(readFile(other), "someone else's");
  ASSERT_TRUE(sink.close(true, reason)) << reason;
  EXPECT_EQ(readFile(dir + "/PROG"), "HPHP48-M");
  EXPECT_EQ(readFile(other), "someone else's");
  ASSERT_TRUE(sink.open("LATE", reason)) << reason;
  ASSERT_TRUE(sink.write("HPHP48-M", reason));
  std::ofstream(dir + "/LATE") << "arrived meanwhile";
  EXPECT_FALSE(sink.close(true, reason));
  EXPECT_NE(reason.find("exists"), std::string::npos) << reason;
  EXPECT_EQ(readFile(dir + "/LATE"), "arrived meanwhile");
  std::system(("rm -rf " + dir).c_str());
}

TEST(PortLock, TakesTheLockFileReleasesItAndTakesOverAStaleOne) {
  const std::string dir = temporaryDirectory();
  EXPECT_EQ(PortLock::lockName("/dev/ttyUSB0"), "LCK..ttyUSB0");
  EXPECT_EQ(PortLock::lockName("/dev/pts/3"), "LCK..pts_3");
  const std::string path = dir + "/LCK..ttyUSB0";
  std::string reason;
  {
    PortLock lock;
    ASSERT_TRUE(lock.acquire("/dev/ttyUSB0", dir, reason)) << reason;
    char expected[16];
    std::snprintf(expected, sizeof expected, "%10d\n", static_cast<int>(getpid()));
    EXPECT_EQ(readFile(path), expected);
    PortLock second;
    EXPECT_FALSE(second.acquire("/dev/ttyUSB0", dir, reason));
  }
  EXPECT_NE(access(path.c_str(), F_OK), 0);

  // A living process holds it (our parent; init, its id padded to four
  // bytes, which must not be read as the old binary form), then a gone one.
  struct Holder {
    std::string text;
    long pid;
    bool taken;
  };
  const long parent = getppid();
  for (const Holder& h : {Holder{std::to_string(parent) + "\n", parent, false},
                          Holder{"  1\n", 1, false}, Holder{"999999999\n", 999999999L, true}}) {
    std::ofstream(path) << h.text;
    PortLock lock;
    reason.clear();
    EXPECT_EQ(lock.acquire("/dev/ttyUSB0", dir, reason), h.taken) << h.text;
    if (!h.taken) {
      EXPECT_NE(reason.find(" " + std::to_string(h.pid) + " "), std::string::npos) << reason;
    }
    std::remove(path.c_str());
  }
  // No lock directory: the port is used unlocked (flock still guards it).
  PortLock lock;
  EXPECT_TRUE(lock.acquire("/dev/ttyUSB0", dir + "/missing", reason));
  EXPECT_TRUE(lock.path().empty());
  std::system(("rm -rf " + dir).c_str());
}

}  // namespace
}  // namespace quarnel::link
