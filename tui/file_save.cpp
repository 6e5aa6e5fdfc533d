#include "tui/file_save.h"

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "base/file_io.h"

namespace tui {

namespace fs = std::filesystem;

namespace {

/// A temporary name keeps this much of its file's name, so that the tag and
/// the process number still fit the system's limit of a name.
constexpr std::size_t maxNameInTemporary = 200;

constexpr std::string_view temporaryMark = ".quarnel-";

unsigned defaultMode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666U & ~static_cast<unsigned>(mask);
}

std::uint64_t totalSize(const std::vector<std::string_view>& blocks) {
  std::uint64_t size = 0;
  for (std::string_view block : blocks) size += block.size();
  return size;
}

/// The prefix of every temporary name of the file, up to the process number.
std::string temporaryPrefix(const std::string& path) {
  return "." + baseNameOf(path).substr(0, maxNameInTemporary) + std::string(temporaryMark);
}

/// The process number of a temporary name of the file, or 0 when the name
/// is not one: the prefix, digits, then nothing or a dot and a tag.
long processOfTemporary(const std::string& name, const std::string& prefix) {
  if (name.compare(0, prefix.size(), prefix) != 0) return 0;
  std::size_t end = prefix.size();
  long pid = 0;
  while (end < name.size() && name[end] >= '0' && name[end] <= '9' && pid < 100000000) {
    pid = pid * 10 + (name[end] - '0');
    ++end;
  }
  if (end == prefix.size()) return 0;
  if (end < name.size() && name[end] != '.') return 0;
  return pid;
}

bool processGone(long pid) {
  if (pid == static_cast<long>(::getpid())) return true;  // an older process of the same number
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

/// Gives the new file the owner and group of the old one; false when this
/// process may not.
bool takeOwner(int fd, const struct stat& old, FileWriter& writer) {
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_uid == old.st_uid && st.st_gid == old.st_gid) return true;
  return writer.setOwner(fd, old.st_uid, old.st_gid);
}

/// Writes the bytes into a new file under the temporary name with the
/// permission bits of `like` (set after the last write); false after
/// removing what was made. The group's bits are for like's group: a file
/// that gets another group (the user's own) and cannot be given that one
/// keeps none.
bool writeNewFile(const std::string& temp, const std::vector<std::string_view>& blocks,
                  const struct stat& like, FileWriter& writer) {
  int fd = writer.createNew(temp);
  if (fd < 0) return false;
  unsigned mode = like.st_mode & 0777;
  struct stat st {};
  if ((mode & 0070U) != 0 && ::fstat(fd, &st) == 0 && st.st_gid != like.st_gid &&
      !writer.setOwner(fd, st.st_uid, like.st_gid)) {
    mode &= ~0070U;
  }
  bool ok = true;
  for (std::string_view block : blocks) ok = ok && writer.writeAll(fd, block);
  ok = ok && writer.setMode(fd, mode);
  ok = writer.finish(fd) && ok;
  if (!ok) writer.remove(temp);
  return ok;
}

/// Keeps the current version of target under a temporary name, to become
/// the backup once the new text is in place. Returns that name, or empty.
std::string holdPreviousVersion(const std::string& target, const struct stat& st,
                                FileWriter& writer) {
  std::string held = temporaryName(target, "old");
  if (writer.link(target, held)) return held;
  // No hard links here (some file systems): copy the old text instead.
  std::string old;
  if (loadFile(target, old) != LoadResult::Loaded) return {};
  if (!writeNewFile(held, {old}, st, writer)) return {};
  return held;
}

/// How the copy of the previous version to the backup's name ended.
enum class BackupCopy {
  Made,
  NoNewName,  ///< the directory takes no new file (read only): no backup is possible
  Failed,     ///< it could not be made whole (a full disk, an I/O error)
};

/// The previous version copied to the backup's name (the file itself keeps
/// its place).
BackupCopy copyToBackup(const std::string& target, const struct stat& st, FileWriter& writer) {
  std::string old;
  if (loadFile(target, old) != LoadResult::Loaded) return BackupCopy::Failed;
  const std::string temp = temporaryName(target, "bak");
  if (!writeNewFile(temp, {old}, st, writer)) {
    // The creation refused by the directory; a failed write gives ENOSPC or EIO.
    const bool refused = errno == EACCES || errno == EPERM || errno == EROFS;
    return refused ? BackupCopy::NoNewName : BackupCopy::Failed;
  }
  if (writer.rename(temp, backupName(target))) return BackupCopy::Made;
  writer.remove(temp);
  return BackupCopy::Failed;
}

/// Writes the new text over the file's own bytes: its inode, names, owner
/// and group stay. The room is reserved first, so that a full disk fails
/// the save before a byte changes. In a directory that takes no new file
/// (read only) the file is rewritten without a backup.
SaveResult rewriteInPlace(const std::string& target, const struct stat& st,
                          const std::vector<std::string_view>& blocks, bool backup,
                          FileWriter& writer) {
  if (backup && copyToBackup(target, st, writer) == BackupCopy::Failed) {
    return SaveResult::WriteFailed;
  }
  const int fd = writer.openExisting(target);
  if (fd < 0) return SaveResult::CreateFailed;
  const std::uint64_t size = totalSize(blocks);
  if (!writer.reserve(fd, size)) {
    ::close(fd);
    return SaveResult::WriteFailed;
  }
  bool ok = true;
  for (std::string_view block : blocks) ok = ok && writer.writeAll(fd, block);
  ok = ok && writer.truncate(fd, size);
  // A write by a process without the privilege clears setuid and setgid;
  // the file's owner may set them again.
  struct stat now {};
  const unsigned mode = st.st_mode & 07777;
  if (ok && ::fstat(fd, &now) == 0 && (now.st_mode & 07777) != mode) writer.setMode(fd, mode);
  ok = writer.finish(fd) && ok;
  return ok ? SaveResult::Saved : SaveResult::WriteFailed;
}

}  // namespace

std::string backupName(const std::string& path) {
  std::size_t nameStart = path.find_last_of('/');
  nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
  std::size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || dot <= nameStart) return path + ".BAK";
  return path.substr(0, dot) + ".BAK";
}

std::string temporaryName(const std::string& path, std::string_view tag) {
  const std::string directory = directoryOf(path);
  std::string name = temporaryPrefix(path) + std::to_string(::getpid());
  if (!tag.empty()) {
    name += '.';
    name += tag;
  }
  return (directory == "/" ? directory : directory + "/") + name;
}

void removeStaleTemporaries(const std::string& path) {
  const std::string directory = directoryOf(path);
  const std::string prefix = temporaryPrefix(path);
  DIR* dir = ::opendir(directory.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    const long pid = processOfTemporary(name, prefix);
    if (pid <= 0 || !processGone(pid)) continue;
    std::string full = directory == "/" ? directory : directory + "/";
    full += name;
    struct stat st {};
    if (::lstat(full.c_str(), &st) == 0 && (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode))) {
      ::unlink(full.c_str());
    }
  }
  ::closedir(dir);
}

SaveResult saveFile(const std::string& path, const std::vector<std::string_view>& blocks,
                    bool backup, FileWriter& writer) {
  const std::string target = quarnel::followSymbolicLinks(path);
  struct stat st {};
  const bool exists = ::stat(target.c_str(), &st) == 0;
  // A device, a pipe or a directory is never replaced by a regular file.
  if (exists && !S_ISREG(st.st_mode)) return SaveResult::CreateFailed;
  if (exists && !writer.mayWrite(target)) return SaveResult::CreateFailed;
  removeStaleTemporaries(target);
  const std::string bak = backupName(target);
  const bool keepBackup = backup && exists && bak != target;
  // A new file would take one name only, the others would keep the old text.
  if (exists && st.st_nlink > 1) return rewriteInPlace(target, st, blocks, keepBackup, writer);

  const std::string temp = temporaryName(target, "");
  const int fd = writer.createNew(temp);
  if (fd < 0) {
    // No new name beside the file (a read-only directory): a file that may
    // be written is rewritten where it is, without a backup, which would
    // need a new name too.
    return exists ? rewriteInPlace(target, st, blocks, false, writer) : SaveResult::CreateFailed;
  }
  if (exists && !takeOwner(fd, st, writer)) {
    // The new file would belong to someone else than the old one.
    ::close(fd);
    writer.remove(temp);
    return rewriteInPlace(target, st, blocks, keepBackup, writer);
  }
  bool ok = true;
  for (std::string_view block : blocks) ok = ok && writer.writeAll(fd, block);
  // The mode after the last write, which would clear setuid and setgid.
  ok = ok && writer.setMode(fd, exists ? static_cast<unsigned>(st.st_mode & 07777) : defaultMode());
  ok = writer.finish(fd) && ok;
  if (!ok) {
    writer.remove(temp);
    return SaveResult::WriteFailed;
  }

  std::string held;
  if (keepBackup) held = holdPreviousVersion(target, st, writer);
  if (!writer.rename(temp, target)) {
    writer.remove(temp);
    if (!held.empty()) writer.remove(held);
    return SaveResult::WriteFailed;
  }
  // The new text is in place; a backup that cannot take its name is lost,
  // but never at the cost of the text itself.
  if (!held.empty() && !writer.rename(held, bak)) writer.remove(held);
  return SaveResult::Saved;
}

SaveResult saveFile(const std::string& path, const std::vector<std::string_view>& blocks,
                    bool backup) {
  FileWriter disk;
  return saveFile(path, blocks, backup, disk);
}

}  // namespace tui
