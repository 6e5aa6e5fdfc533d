#pragma once

#include <string_view>

namespace tui {

/// Whether a file name matches a wildcard of the file dialog: the shell's
/// patterns (fnmatch), case sensitive as names are on this system, except
/// that the extension (after the last dot) is matched without regard to
/// case, so that "*.asm*" also lists "PROG.ASM" from a DOS disk. A name
/// without a dot has an empty extension, so "*.*" lists every file.
bool matchesWildcard(std::string_view name, std::string_view wildcard);

/// Whether the text holds a pattern character ("*", "?" or "[").
bool isWildcard(std::string_view text);

}  // namespace tui
