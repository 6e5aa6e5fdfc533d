#pragma once

#include <climits>
#include <cstddef>
#include <string>
#include <string_view>

namespace tui {

/// The longest path the system opens, in bytes (its PATH_MAX less the
/// terminating zero). The input lines that take a name accept as many
/// characters.
constexpr std::size_t maxPathLength = PATH_MAX - 1;

/// What the name typed into a file dialog asks for.
enum class FileRequestKind {
  listDirectory,  ///< show directory with wildcard (a directory or a wildcard was typed)
  chooseFile,     ///< path names a file (which need not exist yet)
  invalidName,    ///< a wildcard in a directory part, or a file in no directory
};

struct FileRequest {
  FileRequestKind kind = FileRequestKind::invalidName;
  /// Absolute, without "." and "..", ending in "/".
  std::string directory;
  std::string wildcard;
  /// chooseFile: the file's absolute path.
  std::string path;
};

/// Resolves the text typed into a file dialog that shows the directory
/// shownDirectory (absolute) with the wildcard: a relative name is taken
/// relative to the directory shown; an empty text lists that directory
/// again.
FileRequest resolveFileRequest(std::string_view shownDirectory, std::string_view wildcard,
                               std::string_view typed);

/// The absolute form of a directory, without "." and "..", ending in "/".
std::string directoryPath(std::string_view directory);

/// The process's current directory in that form ("/" when it cannot be
/// found out).
std::string currentDirectoryPath();

}  // namespace tui
