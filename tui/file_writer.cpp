#include "tui/file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <new>
#include <stdexcept>

#include "base/file_io.h"

namespace tui {

int FileWriter::createNew(const std::string& path) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

int FileWriter::openExisting(const std::string& path) {
  return ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
}

bool FileWriter::writeAll(int fd, std::string_view bytes) { return quarnel::writeAll(fd, bytes); }

bool FileWriter::reserve(int fd, std::uint64_t size) {
  if (size == 0) return true;
  const auto length = static_cast<off_t>(size);
  // The blocks are allocated past the end too, the size stays.
  if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, length) == 0) return true;
  if (errno != EOPNOTSUPP && errno != ENOSYS) return false;
  // A file system without fallocate: posix_fallocate writes zero bytes only
  // where the file holds none (past its end), so no byte of the text
  // changes; the size it may add is cut again if it fails, and by the
  // rewrite's last step if it succeeds.
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  const int error = ::posix_fallocate(fd, 0, length);
  if (error == 0) return true;
  if (::ftruncate(fd, st.st_size) != 0) {
    // Nothing more can be done: the error of the reservation is the one told.
  }
  errno = error;
  return false;
}

bool FileWriter::truncate(int fd, std::uint64_t size) {
  return ::ftruncate(fd, static_cast<off_t>(size)) == 0;
}

bool FileWriter::finish(int fd) {
  bool synced = ::fsync(fd) == 0;
  const int syncError = errno;
  bool closed = ::close(fd) == 0;
  if (!synced) errno = syncError;
  return synced && closed;
}

bool FileWriter::setOwner(int fd, unsigned owner, unsigned group) {
  return ::fchown(fd, static_cast<uid_t>(owner), static_cast<gid_t>(group)) == 0;
}

bool FileWriter::setMode(int fd, unsigned mode) {
  // mkstemp creates the file readable and writable by its owner only; fchmod sets the wanted mode
  // exactly, without applying the umask.
  return ::fchmod(fd, static_cast<mode_t>(mode)) == 0;
}

bool FileWriter::mayWrite(const std::string& path) {
  return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

bool FileWriter::link(const std::string& from, const std::string& to) {
  return ::link(from.c_str(), to.c_str()) == 0;
}

bool FileWriter::rename(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

bool FileWriter::renameNew(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system that cannot rename without replacing: a second name,
  // which is refused when taken, then the first name goes.
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
}

bool FileWriter::remove(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool FileStamp::operator==(const FileStamp& other) const {
  if (exists != other.exists) return false;
  if (!exists) return true;
  return device == other.device && inode == other.inode && size == other.size &&
         modifiedSeconds == other.modifiedSeconds &&
         modifiedNanoseconds == other.modifiedNanoseconds;
}

FileStamp fileStamp(const std::string& path) {
  FileStamp stamp;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return stamp;
  stamp.exists = true;
  stamp.device = static_cast<std::uint64_t>(st.st_dev);
  stamp.inode = static_cast<std::uint64_t>(st.st_ino);
  stamp.size = static_cast<std::uint64_t>(st.st_size);
  stamp.modifiedSeconds = static_cast<std::int64_t>(st.st_mtim.tv_sec);
  stamp.modifiedNanoseconds = static_cast<std::int64_t>(st.st_mtim.tv_nsec);
  return stamp;
}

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

std::string directoryOf(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string baseNameOf(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace tui
