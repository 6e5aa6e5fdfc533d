/*
 * Reads directories for the file dialogs. forEachEntry opens the stream, skips hidden names and
 * hands each remaining name with its kind to a callback; readDirectory and readSubdirectories
 * differ in what they collect from it. Names arrive in the file system's order, so both sort them
 * afterwards.
 */
#include "tui/directory_reader.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <new>

#include "tui/wildcard.h"

namespace tui {

namespace {

// Closes the directory stream whatever happens while it is read.
class DirectoryStream {
 public:
  explicit DirectoryStream(const std::string& path) : dir_(opendir(path.c_str())) {}
  ~DirectoryStream() {
    // closedir must not be given the null that a failed opendir leaves.
    if (dir_ != nullptr) closedir(dir_);
  }
  DirectoryStream(const DirectoryStream&) = delete;
  DirectoryStream& operator=(const DirectoryStream&) = delete;
  DIR* get() const { return dir_; }

 private:
  DIR* dir_;
};

// The type of an entry; only links and unknown types cost a stat.
bool entryIsDirectory(DIR* dir, const dirent& entry) {
  if (entry.d_type == DT_DIR) return true;
  if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return false;
  struct stat info {};
  // Flag 0 follows symbolic links: a link to a directory counts as a directory, and a link whose
  // target is missing counts as a file.
  if (fstatat(dirfd(dir), entry.d_name, &info, 0) != 0) return false;
  return S_ISDIR(info.st_mode);
}

bool isRoot(const std::string& directory) {
  // "/" and "///" are both the root; an empty string is not.
  return !directory.empty() && directory.find_first_not_of('/') == std::string::npos;
}

// Reads every visible name; calls take(name, isDirectory). False when the
// directory cannot be opened.
template <typename Take>
bool forEachEntry(const std::string& directory, Take take) {
  DirectoryStream stream(directory);
  if (stream.get() == nullptr) return false;
  while (const dirent* entry = readdir(stream.get())) {
    // The dot test also drops "." and "..", which is why readDirectory adds ".." itself.
    if (entry->d_name[0] == '.') continue;
    take(entry->d_name, entryIsDirectory(stream.get(), *entry));
  }
  return true;
}

}  // namespace

DirectoryContents readDirectory(const std::string& directory, std::string_view wildcard) {
  DirectoryContents contents;
  std::vector<DirectoryEntry> files;
  std::vector<DirectoryEntry> directories;
  try {
    bool read = forEachEntry(directory, [&](const char* name, bool isDirectory) {
      // The wildcard is tried on files alone, so directories stay reachable whatever the pattern
      // is.
      if (isDirectory) {
        directories.push_back(DirectoryEntry{name, true});
      } else if (matchesWildcard(name, wildcard)) {
        files.push_back(DirectoryEntry{name, false});
      }
    });
    if (!read) {
      contents.status = DirectoryStatus::unreadable;
      return contents;
    }
    auto byName = [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.name < b.name; };
    std::sort(files.begin(), files.end(), byName);
    std::sort(directories.begin(), directories.end(), byName);
    contents.entries = std::move(files);
    // Room for the directories and "..", taken in one step so that the additions below do not
    // reallocate.
    contents.entries.reserve(contents.entries.size() + directories.size() + 1);
    std::move(directories.begin(), directories.end(), std::back_inserter(contents.entries));
    if (!isRoot(directory)) contents.entries.push_back(DirectoryEntry{"..", true});
  } catch (const std::bad_alloc&) {
    // Show what fits; the dialog says that the list is incomplete.
    contents.status = DirectoryStatus::tooManyFiles;
    // entries is still empty if memory ran out during reading; the files found so far are then
    // handed over unsorted and without directories. Later than that, entries already holds the
    // sorted files.
    if (contents.entries.empty()) contents.entries = std::move(files);
  }
  return contents;
}

std::optional<std::vector<std::string>> readSubdirectories(const std::string& directory) {
  std::vector<std::string> names;
  bool read = forEachEntry(directory, [&](const char* name, bool isDirectory) {
    if (isDirectory) names.emplace_back(name);
  });
  // No value means the directory could not be opened; an empty vector means it has no visible
  // subdirectories.
  if (!read) return std::nullopt;
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace tui
