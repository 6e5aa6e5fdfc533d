#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tui {

/// How a load ended.
enum class LoadResult {
  Loaded,
  ReadFailed,   ///< missing, not a regular file, or unreadable
  OutOfMemory,  ///< the text does not fit in memory
};

/// The file operations a save and a rescue copy need, one per step, so that
/// a test can make any one of them fail. The default goes to the disk; each
/// leaves errno set when it fails.
class FileWriter {
 public:
  virtual ~FileWriter() = default;

  /// Creates the file, which must not exist yet, for writing, readable and
  /// writable by its owner only; returns its descriptor, or -1.
  virtual int createNew(const std::string& path);
  /// Opens an existing file for writing over its bytes, without cutting it.
  virtual int openExisting(const std::string& path);
  /// Writes every byte at the file's offset; false on any error (a full disk
  /// among them).
  virtual bool writeAll(int fd, std::string_view bytes);
  /// Makes sure the disk has room for the file to hold size bytes, without
  /// changing a byte of it: later writes up to that size cannot find the
  /// disk full.
  virtual bool reserve(int fd, std::uint64_t size);
  /// Cuts (or extends) the file to size bytes.
  virtual bool truncate(int fd, std::uint64_t size);
  /// Flushes the file to the disk and closes it; false when either fails.
  virtual bool finish(int fd);
  /// Gives the file an owner and a group.
  virtual bool setOwner(int fd, unsigned owner, unsigned group);
  /// Gives the file the mode bits (permissions, setuid, setgid, sticky).
  virtual bool setMode(int fd, unsigned mode);
  /// Whether this process may write the file (the system's answer).
  virtual bool mayWrite(const std::string& path);
  /// Makes `to` a second name of the file `from` (the backup keeps the old
  /// text under its own name while the new text takes the old name).
  virtual bool link(const std::string& from, const std::string& to);
  /// Renames `from` to `to`, replacing `to` at once.
  virtual bool rename(const std::string& from, const std::string& to);
  /// Renames `from` to `to` only when no file is named `to` (else false
  /// with EEXIST), in one step.
  virtual bool renameNew(const std::string& from, const std::string& to);
  /// Removes the name.
  virtual bool remove(const std::string& path);
};

/// What identifies a file's contents on disk closely enough to notice that
/// another program has written it: the file itself, its size and the time
/// of its last change.
struct FileStamp {
  bool exists = false;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modifiedSeconds = 0;
  std::int64_t modifiedNanoseconds = 0;

  bool operator==(const FileStamp& other) const;
  bool operator!=(const FileStamp& other) const { return !(*this == other); }
};

/// The stamp of the file a name stands for (symbolic links followed).
FileStamp fileStamp(const std::string& path);

/// Reads the whole file into bytes, unchanged.
LoadResult loadFile(const std::string& path, std::string& bytes);

/// The directory part of a path ("." for a bare name, "/" for the root).
std::string directoryOf(const std::string& path);

/// The name part of a path, without its directory.
std::string baseNameOf(const std::string& path);

}  // namespace tui
