#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tui {

/// One name of a directory as the file dialog lists it.
struct DirectoryEntry {
  std::string name;
  bool isDirectory = false;

  /// The text a list shows: directories end in "/".
  std::string displayName() const { return isDirectory ? name + "/" : name; }
  friend bool operator==(const DirectoryEntry& a, const DirectoryEntry& b) {
    return a.name == b.name && a.isDirectory == b.isDirectory;
  }
};

/// How reading a directory went.
enum class DirectoryStatus { ok, unreadable, tooManyFiles };

/// What the file dialog lists of a directory.
struct DirectoryContents {
  /// The matching files sorted by name, then every directory sorted by
  /// name, then ".." unless the directory is the root.
  std::vector<DirectoryEntry> entries;
  /// unreadable: nothing could be read (no such directory, no permission);
  /// tooManyFiles: memory ran out, entries holds what was read until then.
  DirectoryStatus status = DirectoryStatus::ok;
};

/// Reads the directory once, without looking at the entries' inodes except
/// for symbolic links and file systems that do not give the type, so that
/// a directory of a hundred thousand names opens at once. Hidden names (a
/// leading dot) are left out.
DirectoryContents readDirectory(const std::string& directory, std::string_view wildcard);

/// The names of the directory's subdirectories (hidden ones left out),
/// sorted; nothing when the directory cannot be read.
std::optional<std::vector<std::string>> readSubdirectories(const std::string& directory);

}  // namespace tui
