// Loading a text refuses whatever is not a regular file, without waiting on it.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/fifo_guard.h"
#include "tests/tui/temp_directory.h"
#include "tui/file_writer.h"

namespace tui {
namespace {

TEST(LoadFile, OnlyARegularFileIsAText) {
  test::TempDirectory dir;
  const std::string fifo = dir.path() + "pipe.asm";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_symlink(fifo, dir.path() + "to-pipe.asm");
  std::filesystem::create_symlink("/dev/null", dir.path() + "null.asm");
  std::filesystem::create_symlink("/dev/zero", dir.path() + "zero.asm");
  for (const char* name : {"pipe.asm", "to-pipe.asm", "null.asm", "zero.asm"}) {
    SCOPED_TRACE(name);
    std::string bytes = "stale";
    LoadResult result = LoadResult::Loaded;
    EXPECT_TRUE(quarnel::testing::returnsWithoutWaiting(
        fifo, [&] { result = loadFile(dir.path() + name, bytes); }));
    EXPECT_EQ(result, LoadResult::ReadFailed);
  }
}

}  // namespace
}  // namespace tui
