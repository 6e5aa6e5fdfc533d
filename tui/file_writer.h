#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tui {

/// How a save ended.
enum class SaveResult {
  Saved,
  CreateFailed,  ///< no new file could be made beside the old one
  WriteFailed,   ///< writing, flushing or putting the new file in place failed
};

/// How a load ended.
enum class LoadResult {
  Loaded,
  ReadFailed,   ///< missing, not a regular file, or unreadable
  OutOfMemory,  ///< the text does not fit in memory
};

/// The file operations a save needs, one per step, so that a test can make
/// any one of them fail. The default goes to the disk.
class FileWriter {
 public:
  virtual ~FileWriter() = default;

  /// Creates a new, empty file in the directory with a name of its own;
  /// returns its descriptor (or -1) and sets path.
  virtual int createTemporary(const std::string& directory, std::string& path);
  /// Writes every byte; false on any error (a full disk among them).
  virtual bool writeAll(int fd, std::string_view bytes);
  /// Flushes the file to the disk and closes it; false when either fails.
  virtual bool finish(int fd);
  /// Gives the file the permission bits.
  virtual bool setMode(int fd, unsigned mode);
  /// Makes `to` a second name of the file `from` (the backup keeps the old
  /// text under its own name while the new text takes the old name).
  virtual bool link(const std::string& from, const std::string& to);
  /// Renames `from` to `to`, replacing `to` at once.
  virtual bool rename(const std::string& from, const std::string& to);
  /// Removes the name.
  virtual bool remove(const std::string& path);
};

/// The name of the backup of a file: its extension replaced by "BAK"
/// (PROG.ASM → PROG.BAK, PROG → PROG.BAK). A leading dot of the name does not
/// start an extension.
std::string backupName(const std::string& path);

/// Reads the whole file into bytes, unchanged.
LoadResult loadFile(const std::string& path, std::string& bytes);

/// Saves the blocks, one after the other, as the file's new contents.
///
/// The text is written to a new file in the same directory and takes the
/// file's name only once every byte is written and flushed, so a full disk or
/// an I/O error never harms the previous version: on failure the file and its
/// backup are as they were, and the new file is removed. An existing file
/// keeps its permission bits; a symbolic link keeps pointing at the file it
/// named, which gets the new text. With `backup`, the previous version is
/// kept under `backupName`, replacing an older backup.
SaveResult saveFile(const std::string& path, const std::vector<std::string_view>& blocks,
                    bool backup, FileWriter& writer);
SaveResult saveFile(const std::string& path, const std::vector<std::string_view>& blocks,
                    bool backup);

/// Writes an emergency copy of a text that could not be saved the normal way
/// (the terminal went away): beside its file as NAME.save, or QUARNEL.save in
/// the current directory for a text without a name. An existing file is never
/// replaced: NAME.save.1, NAME.save.2, ... are tried instead. Returns the name
/// written, or an empty string when nothing could be written.
std::string writeEmergencyCopy(const std::string& path,
                               const std::vector<std::string_view>& blocks);

}  // namespace tui
