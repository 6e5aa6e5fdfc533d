#pragma once

// A moment of the calendar as the file dialogs' tests write it.

#include <ctime>

namespace tui::test {

/// The broken-down time of that minute (month and day from 1, as written);
/// whether summer time applies is left to mktime to find out (-1).
inline std::tm dateTime(int year, int month, int day, int hour, int minute) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_isdst = -1;
  return t;
}

}  // namespace tui::test
