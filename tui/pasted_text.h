#pragma once

#include <string>
#include <string_view>

namespace tui {

/// A pasted text as an editor inserts it: each line end (CR LF, CR or LF)
/// becomes the text's own line end, tabs stay, and the other control
/// characters (an Esc, a Backspace) are left out. The indentation is the
/// text's own: nothing is added to its lines.
std::string textForEditor(std::string_view pasted, std::string_view lineEnd);

/// A pasted text as a one-line input takes it: the text up to its first
/// line end, without control characters (all of them ASCII, so the bytes
/// of other characters pass untouched).
std::string textForOneLine(std::string_view pasted);

}  // namespace tui
