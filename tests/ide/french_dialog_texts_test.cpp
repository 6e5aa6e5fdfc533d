// The information line of the French file dialog.

#include "ide/french_dialog_texts.h"

#include <gtest/gtest.h>

#include "tui/file_info_line.h"

namespace quarnel {
namespace {

// std::tm counts years from 1900 and months from zero: February 2024 is stored as tm_year 124 and
// tm_mon 1. The remaining fields stay zero.
std::tm at(int year, int month, int day, int hour, int minute) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  return t;
}

TEST(FrenchFileInfoLine, FilesAndDirectories) {
  struct Case {
    const char* name;
    bool isDirectory;
    std::uintmax_t size;
    std::tm time;
    const char* line;
  };
  // The hours cover both ends of the 12-hour clock: 0:07 is 12:07am and 12:00 is 12:00pm. A
  // directory shows a word in place of its size, and a name too long for its column pushes the
  // rest to the right instead of being cut.
  const Case cases[] = {
      {"PROG.ASM", false, 1234, at(2024, 2, 3, 13, 5),
       " PROG.ASM     1234      Fév  3, 2024   1:05pm"},
      {"SRC", true, 4096, at(2020, 4, 15, 0, 7), " SRC          Répertoire Avr 15, 2020  12:07am"},
      {"..", true, 4096, at(2021, 5, 1, 12, 0), " ..           Répertoire Mai  1, 2021  12:00pm"},
      {"TRES-LONG-NOM.ASM", false, 42, at(2022, 8, 9, 23, 59),
       " TRES-LONG-NOM.ASM 42        Aug  9, 2022  11:59pm"},
  };
  tui::FileDialogTexts texts = frenchFileDialogTexts();
  for (const Case& c : cases) {
    EXPECT_EQ(tui::fileInfoLine(texts, c.name, c.isDirectory, c.size, c.time), c.line) << c.name;
  }
  const char* months[] = {"Jan", "Fév", "Mar", "Avr", "Mai", "Jun",
                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // Runs through all twelve months, since the table above reaches only five of them.
  for (int m = 0; m < 12; ++m) {
    EXPECT_EQ(tui::fileInfoLine(texts, "F", false, 1, at(2000, m + 1, 1, 1, 0)),
              std::string(" F            1         ") + months[m] + "  1, 2000   1:00am");
  }
}

}  // namespace
}  // namespace quarnel
