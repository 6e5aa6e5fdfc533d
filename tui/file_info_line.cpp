/*
 * Formats one directory entry as a line of fixed columns from values the caller has already looked
 * up. Padding goes by display columns, not bytes, and text wider than its column is kept whole,
 * pushing the rest to the right.
 */
#include "tui/file_info_line.h"

#include <cstdio>

#include "tui/text.h"

namespace tui {

namespace {

// The text followed by blanks up to width columns ("%-*s" in columns).
std::string padRight(std::string_view text, int width) {
  std::string out(text);
  // "Fév" is 4 bytes but 3 columns, so counting bytes would pad it one blank short.
  int missing = width - textWidth(text);
  if (missing > 0) out.append(static_cast<std::size_t>(missing), ' ');
  return out;
}

// Blanks and then the text, width columns ("%*s" in columns).
std::string padLeft(std::string_view text, int width) {
  int missing = width - textWidth(text);
  std::string out =
      missing > 0 ? std::string(static_cast<std::size_t>(missing), ' ') : std::string();
  return out + std::string(text);
}

}  // namespace

std::string fileInfoLine(const FileDialogTexts& texts, std::string_view name, bool isDirectory,
                         std::uintmax_t size, const std::tm& time) {
  std::string sizeText = isDirectory ? texts.directory : std::to_string(size);
  // An out-of-range month falls back to the first name, which keeps the index within the 12 texts.
  int month = time.tm_mon >= 0 && time.tm_mon < 12 ? time.tm_mon : 0;
  // Hour 0 becomes 12 with "a", 12 stays 12 with "p", and 13 becomes 1 with "p".
  int hour = time.tm_hour % 12;
  if (hour == 0) hour = 12;
  char clock[32];
  std::snprintf(clock, sizeof clock, " %2d, %4d  %2d:%02d%cm", time.tm_mday, time.tm_year + 1900,
                hour, time.tm_min, time.tm_hour >= 12 ? 'p' : 'a');
  return " " + padRight(name, 12) + " " + padRight(sizeText, 9) + " " +
         padLeft(texts.months[static_cast<std::size_t>(month)], 3) + clock;
}

}  // namespace tui
