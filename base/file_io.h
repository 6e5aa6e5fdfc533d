#pragma once

// File operations the assembler's object output and the environment's saves
// share.

#include <string>
#include <string_view>

namespace quarnel {

/// Writes every byte to the descriptor, again after an interrupted or short
/// write; false on an error (errno tells it; ENOSPC when the system wrote
/// nothing and gave no error).
bool writeAll(int fd, std::string_view bytes);

/// The file a name stands for: its symbolic links followed (at most 40, as
/// the system itself allows), the target of the last one kept even when it
/// does not exist yet, so that a writer creates it there.
std::string followSymbolicLinks(const std::string& name);

}  // namespace quarnel
