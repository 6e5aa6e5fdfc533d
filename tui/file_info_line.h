#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#include "tui/file_dialog_texts.h"

namespace tui {

/// The line of the file dialog that describes the selected entry: name
/// (12 columns, more for a longer name), size in 9 columns (or the
/// directory text), then month, day, year and a 12-hour time with "a" or
/// "p", as in " PROG.ASM     1234      Fév  3, 2024   1:05pm". The columns
/// are counted in characters, so accented names line up.
std::string fileInfoLine(const FileDialogTexts& texts, std::string_view name, bool isDirectory,
                         std::uintmax_t size, const std::tm& time);

}  // namespace tui
