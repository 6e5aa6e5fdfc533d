#pragma once

#include <string>
#include <string_view>

namespace tui {

/// The framework's clipboard for one-line controls: input lines cut and
/// copy into it (Shift-Del, Ctrl-Ins) and paste from it (Shift-Ins). A
/// plain UTF-8 string shared by the whole program.
const std::string& clipboardText();
void setClipboardText(std::string_view text);

/// Hands a text copied or cut to a clipboard (the editors' or the input
/// lines') to the terminal's own clipboard as well, so that other programs
/// can paste it. Bytes that are not UTF-8 go as the code page 437
/// characters the editor shows for them.
void copyToTerminalClipboard(std::string_view text);

}  // namespace tui
