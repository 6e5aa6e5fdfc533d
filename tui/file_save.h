#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tui/file_writer.h"

namespace tui {

/// How a save ended.
enum class SaveResult {
  Saved,
  CreateFailed,  ///< the file may not be written, or no file can be made for it
  WriteFailed,   ///< writing, flushing or putting the new text in place failed
};

/// The name of the backup of a file: its extension replaced by "BAK"
/// (PROG.ASM → PROG.BAK, PROG → PROG.BAK). A leading dot of the name does not
/// start an extension.
std::string backupName(const std::string& path);

/// The hidden name beside a file under which this process builds a new
/// version of it (or of its backup, or of a rescue copy, told apart by the
/// tag): ".NAME.quarnel-PID", ".NAME.quarnel-PID.TAG".
std::string temporaryName(const std::string& path, std::string_view tag);

/// Removes the temporary files of the file (temporaryName) left beside it
/// by processes that no longer run: a save or a rescue copy that was killed.
void removeStaleTemporaries(const std::string& path);

/// Saves the blocks, one after the other, as the file's new contents, and
/// keeps what the file is: its other names (hard links), its owner and
/// group, and all its mode bits.
///
/// - A file this process may not write is left alone (CreateFailed).
/// - Usually the text goes into a new file beside the old one, which takes
///   the file's name only once every byte is written and flushed, so a full
///   disk or an I/O error never harms the previous version; owner and group
///   are given to it first, the mode bits after the last write (a write
///   clears setuid and setgid). With `backup` the previous version keeps
///   the name `backupName`, replacing an older backup.
/// - A file with more than one name, or one whose owner or group a new
///   file cannot be given, is rewritten in place instead: the backup is a
///   copy, made first, and the room for the new text is reserved before
///   a byte changes, so that a full disk fails the save with the file
///   intact.
/// - A file that may be written in a directory that takes no new name (read
///   only) is rewritten in place too, without a backup, also when it has
///   more than one name.
///
/// A symbolic link keeps pointing at the file it named, which gets the new
/// text. Temporary files of this file left by killed processes are removed.
SaveResult saveFile(const std::string& path, const std::vector<std::string_view>& blocks,
                    bool backup, FileWriter& writer);
SaveResult saveFile(const std::string& path, const std::vector<std::string_view>& blocks,
                    bool backup);

}  // namespace tui
