// The information line of the file dialog in the platform's English texts.

#include "tui/file_info_line.h"

#include <gtest/gtest.h>

namespace tui {
namespace {

// std::tm counts years from 1900 and months from 0, so at(2024, 2, 3, 13, 5) stores tm_year 124
// and tm_mon 1.
std::tm at(int year, int month, int day, int hour, int minute) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  return t;
}

TEST(FileInfoLine, EnglishFilesAndDirectories) {
  struct Case {
    const char* name;
    bool isDirectory;
    std::uintmax_t size;
    std::tm time;
    const char* line;
  };
  // After a leading space the name fills 12 columns and the size 9, each followed by a space.
  // Longer values are not cut but push the rest to the right, as 12345678901 does. Hour 0 shows as
  // 12am, 12 as 12pm and 13 as 1pm. A directory shows a word in place of its size.
  const Case cases[] = {
      {"PROG.ASM", false, 1234, at(2024, 2, 3, 13, 5),
       " PROG.ASM     1234      Feb  3, 2024   1:05pm"},
      {"a", false, 0, at(1999, 12, 31, 0, 0), " a            0         Dec 31, 1999  12:00am"},
      {"noon", false, 7, at(2001, 5, 10, 12, 30), " noon         7         May 10, 2001  12:30pm"},
      {"morning", false, 123456789, at(2001, 9, 1, 11, 59),
       " morning      123456789 Sep  1, 2001  11:59am"},
      {"big", false, 12345678901, at(2001, 9, 1, 23, 9),
       " big          12345678901 Sep  1, 2001  11:09pm"},
      {"src", true, 4096, at(2020, 1, 15, 9, 7), " src          Directory Jan 15, 2020   9:07am"},
      {"a-rather-long-name.asm", false, 5, at(2020, 7, 4, 18, 0),
       " a-rather-long-name.asm 5         Jul  4, 2020   6:00pm"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fileInfoLine(FileDialogTexts{}, c.name, c.isDirectory, c.size, c.time), c.line)
        << c.name;
  }
}

TEST(FileInfoLine, ColumnsAreCountedInCharacters) {
  // The name has 7 characters but 9 bytes in UTF-8. Padding by bytes would put the size two
  // columns too far left.
  EXPECT_EQ(fileInfoLine(FileDialogTexts{}, "évé.asm", false, 1, at(2024, 3, 1, 8, 0)),
            " évé.asm      1         Mar  1, 2024   8:00am");
}

}  // namespace
}  // namespace tui
