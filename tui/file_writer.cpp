#include "tui/file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <new>
#include <system_error>

namespace tui {

namespace fs = std::filesystem;

int FileWriter::createTemporary(const std::string& directory, std::string& path) {
  std::string name = directory + "/.quarnel-XXXXXX";
  int fd = ::mkstemp(name.data());
  if (fd >= 0) path = name;
  return fd;
}

bool FileWriter::writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool FileWriter::finish(int fd) {
  bool synced = ::fsync(fd) == 0;
  bool closed = ::close(fd) == 0;
  return synced && closed;
}

bool FileWriter::setMode(int fd, unsigned mode) {
  return ::fchmod(fd, static_cast<mode_t>(mode)) == 0;
}

bool FileWriter::link(const std::string& from, const std::string& to) {
  return ::link(from.c_str(), to.c_str()) == 0;
}

bool FileWriter::rename(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

bool FileWriter::remove(const std::string& path) { return ::unlink(path.c_str()) == 0; }

std::string backupName(const std::string& path) {
  std::size_t nameStart = path.find_last_of('/');
  nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
  std::size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || dot <= nameStart) return path + ".BAK";
  return path.substr(0, dot) + ".BAK";
}

namespace {

/// The file a name stands for: symbolic links followed, also dangling ones
/// (the save then creates their target).
std::string resolveLinks(const std::string& path) {
  fs::path p = path;
  std::error_code ec;
  for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(p, ec)); ++hops) {
    fs::path target = fs::read_symlink(p, ec);
    if (ec) break;
    p = target.is_absolute() ? target : p.parent_path() / target;
  }
  return p.string();
}

std::string directoryOf(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

unsigned defaultMode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666U & ~static_cast<unsigned>(mask);
}

/// Writes the blocks into a new file in the directory; returns its name, or
/// an empty string after removing what was made.
std::string writeTemporary(const std::string& directory,
                           const std::vector<std::string_view>& blocks, unsigned mode,
                           FileWriter& writer, SaveResult& failure) {
  std::string temp;
  int fd = writer.createTemporary(directory, temp);
  if (fd < 0) {
    failure = SaveResult::CreateFailed;
    return {};
  }
  bool ok = writer.setMode(fd, mode);
  for (std::string_view block : blocks) ok = ok && writer.writeAll(fd, block);
  ok = writer.finish(fd) && ok;
  if (!ok) {
    writer.remove(temp);
    failure = SaveResult::WriteFailed;
    return {};
  }
  return temp;
}

/// Keeps the current version of target under a temporary name, to become
/// the backup once the new text is in place. Returns that name, or empty.
std::string holdPreviousVersion(const std::string& target, const std::string& temp, unsigned mode,
                                FileWriter& writer) {
  std::string held = temp + ".old";
  if (writer.link(target, held)) return held;
  // No hard links here (some file systems): copy the old text instead.
  std::string old;
  if (loadFile(target, old) != LoadResult::Loaded) return {};
  SaveResult ignored = SaveResult::Saved;
  return writeTemporary(directoryOf(target), {old}, mode, writer, ignored);
}

}  // namespace

LoadResult loadFile(const std::string& path, std::string& bytes) {
  // Only a regular file is a text: a FIFO would hold the program up until a
  // writer came, a terminal would hand over the keys typed to the program. A
  // device is not even opened, and the opening does not wait for a FIFO put
  // in the file's place meanwhile (reading a regular file never waits).
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return LoadResult::ReadFailed;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return LoadResult::ReadFailed;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return LoadResult::ReadFailed;
  }
  LoadResult result = LoadResult::Loaded;
  try {
    bytes.clear();
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    char chunk[1 << 16];
    for (;;) {
      ssize_t n = ::read(fd, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        result = LoadResult::ReadFailed;
        break;
      }
      if (n == 0) break;
      bytes.append(chunk, static_cast<std::size_t>(n));
    }
  } catch (const std::bad_alloc&) {
    result = LoadResult::OutOfMemory;
  } catch (const std::length_error&) {
    result = LoadResult::OutOfMemory;
  }
  ::close(fd);
  if (result != LoadResult::Loaded) std::string().swap(bytes);
  return result;
}

SaveResult saveFile(const std::string& path, const std::vector<std::string_view>& blocks,
                    bool backup, FileWriter& writer) {
  const std::string target = resolveLinks(path);
  struct stat st {};
  const bool exists = ::stat(target.c_str(), &st) == 0;
  // A device, a pipe or a directory is never replaced by a regular file.
  if (exists && !S_ISREG(st.st_mode)) return SaveResult::CreateFailed;
  const unsigned mode = exists ? static_cast<unsigned>(st.st_mode & 07777) : defaultMode();

  SaveResult failure = SaveResult::Saved;
  const std::string temp = writeTemporary(directoryOf(target), blocks, mode, writer, failure);
  if (temp.empty()) return failure;

  const std::string bak = backupName(target);
  std::string held;
  if (backup && exists && bak != target) held = holdPreviousVersion(target, temp, mode, writer);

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

std::string writeEmergencyCopy(const std::string& path,
                               const std::vector<std::string_view>& blocks) {
  const std::string base = path.empty() ? std::string("QUARNEL.save") : path + ".save";
  FileWriter disk;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = attempt == 0 ? base : base + "." + std::to_string(attempt);
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return {};
    }
    bool ok = true;
    for (std::string_view block : blocks) ok = ok && disk.writeAll(fd, block);
    ok = disk.finish(fd) && ok;
    if (ok) return name;
    ::unlink(name.c_str());
    return {};
  }
  return {};
}

}  // namespace tui
