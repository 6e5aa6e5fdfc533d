#pragma once

#include <string>
#include <string_view>

namespace tui {

/// The framework's clipboard for one-line controls: input lines cut and
/// copy into it (Shift-Del, Ctrl-Ins) and paste from it (Shift-Ins). A
/// plain UTF-8 string shared by the whole program.
const std::string& clipboardText();
void setClipboardText(std::string_view text);

}  // namespace tui
