#include "tests/fuzz/write_guard.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace quarnel::fuzz {

namespace {

std::string guardRoot;  // empty: the guard is off
std::function<void(const std::string&)> changeHook;
std::string interpreter;
bool inHook = false;
int forksLeft = 0;

std::vector<std::string> fuzzerPlaces;

[[noreturn]] void outside(const char* call, const std::string& path) {
  // The fuzzer writes its report of the crash next.
  guardRoot.clear();
  std::fprintf(stderr, "ERROR: invariant broken: %s outside the scratch directory: %s\n", call,
               path.c_str());
  std::abort();
}

bool under(const std::string& path, const std::string& root) {
  return path == root || (path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
                          path[root.size()] == '/');
}

bool within(const std::string& path) { return under(path, guardRoot); }

std::string directoryOfDescriptor(int dirfd) {
  if (dirfd == AT_FDCWD) {
    char buffer[PATH_MAX];
    return getcwd(buffer, sizeof buffer) != nullptr ? std::string(buffer) : std::string();
  }
  char buffer[PATH_MAX];
  const std::string link = "/proc/self/fd/" + std::to_string(dirfd);
  const ssize_t n = readlink(link.c_str(), buffer, sizeof buffer - 1);
  return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

std::string realDirectory(const std::string& path) {
  char buffer[PATH_MAX];
  if (realpath(path.c_str(), buffer) == nullptr) return {};
  return buffer;
}

/// A change the guard checks: the call's name and the place it reaches.
void change(const char* call, int dirfd, const char* path, bool followLinks) {
  if (guardRoot.empty() || path == nullptr) return;
  const std::string where = resolvedPath(dirfd, path, followLinks);
  // A parent that does not exist makes the call fail by itself.
  if (where.empty()) return;
  for (const std::string& place : fuzzerPlaces)
    if (under(where, place)) return;
  if (!within(where)) outside(call, where);
  if (changeHook && !inHook) {
    inHook = true;
    changeHook(where);
    inHook = false;
  }
}

/// A call that only creates fails on a name that exists, and changes nothing
/// (mkdir -p goes through every parent from the root).
bool exists(int dirfd, const char* path) {
  struct stat st {};
  return path != nullptr && fstatat(dirfd, path, &st, AT_SYMLINK_NOFOLLOW) == 0;
}

/// A change made by a call that only creates: nothing happens if the name exists.
void creation(const char* call, int dirfd, const char* path) {
  if (!exists(dirfd, path)) change(call, dirfd, path, false);
}

bool writes(int flags) {
  return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC | O_APPEND)) != 0 ||
         (flags & O_TMPFILE) == O_TMPFILE;
}

bool fopenWrites(const char* mode) {
  return mode != nullptr && std::strpbrk(mode, "wa+") != nullptr;
}

/// Moving into or listing a place outside the root is refused.
bool refusedPlace(const char* path) {
  if (guardRoot.empty() || path == nullptr) return false;
  const std::string base = path[0] == '/' ? std::string() : directoryOfDescriptor(AT_FDCWD) + "/";
  const std::string where = realDirectory(base + path);
  if (where.empty() || within(where)) return false;
  errno = EACCES;
  return true;
}

}  // namespace

void guardFileSystem(const std::string& root) { guardRoot = root; }

void allowForks(int count) { forksLeft = count; }

void allowFuzzerWrites(const std::string& directory) {
  char buffer[PATH_MAX];
  if (realpath(directory.c_str(), buffer) != nullptr) fuzzerPlaces.emplace_back(buffer);
}

void onFileChange(std::function<void(const std::string& path)> hook) {
  changeHook = std::move(hook);
}

void allowInterpreter(const std::string& path) { interpreter = path; }

std::string resolvedPath(int dirfd, const char* path, bool followLinks) {
  std::string p = path;
  if (p.empty()) return {};
  if (p[0] != '/') {
    const std::string base = directoryOfDescriptor(dirfd);
    if (base.empty()) return {};
    p = base + "/" + p;
  }
  for (int hops = 0; followLinks && hops < 40; ++hops) {
    struct stat st {};
    if (lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    char buffer[PATH_MAX];
    const ssize_t n = readlink(p.c_str(), buffer, sizeof buffer - 1);
    if (n <= 0) break;
    const std::string target(buffer, static_cast<std::size_t>(n));
    p = target[0] == '/' ? target : p.substr(0, p.find_last_of('/')) + "/" + target;
  }
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  const std::size_t slash = p.find_last_of('/');
  const std::string last = p.substr(slash + 1);
  if (last == "." || last == ".." || last.empty()) return realDirectory(p);
  const std::string parent = realDirectory(slash == 0 ? std::string("/") : p.substr(0, slash));
  if (parent.empty()) return {};
  return parent == "/" ? "/" + last : parent + "/" + last;
}

}  // namespace quarnel::fuzz

using quarnel::fuzz::change;
using quarnel::fuzz::creation;
using quarnel::fuzz::exists;
using quarnel::fuzz::fopenWrites;
using quarnel::fuzz::refusedPlace;
using quarnel::fuzz::writes;

// The names are the linker's: --wrap=F sends F to __wrap_F, __real_F to F.
// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" {

// The calls themselves, as the C library (or a sanitizer) provides them.
int __real_open(const char*, int, ...);
int __real_open64(const char*, int, ...);
int __real_openat(int, const char*, int, ...);
int __real_openat64(int, const char*, int, ...);
int __real_creat(const char*, mode_t);
FILE* __real_fopen(const char*, const char*);
FILE* __real_fopen64(const char*, const char*);
FILE* __real_freopen(const char*, const char*, FILE*);
int __real_rename(const char*, const char*);
int __real_renameat(int, const char*, int, const char*);
int __real_renameat2(int, const char*, int, const char*, unsigned);
int __real_unlink(const char*);
int __real_unlinkat(int, const char*, int);
int __real_remove(const char*);
int __real_link(const char*, const char*);
int __real_linkat(int, const char*, int, const char*, int);
int __real_symlink(const char*, const char*);
int __real_symlinkat(const char*, int, const char*);
int __real_mkdir(const char*, mode_t);
int __real_mkdirat(int, const char*, mode_t);
int __real_rmdir(const char*);
int __real_mkstemp(char*);
int __real_mkostemp(char*, int);
int __real_mkstemps(char*, int);
int __real_mkostemps(char*, int, int);
char* __real_mkdtemp(char*);
int __real_truncate(const char*, off_t);
int __real_chmod(const char*, mode_t);
int __real_fchmodat(int, const char*, mode_t, int);
int __real_chown(const char*, uid_t, gid_t);
int __real_lchown(const char*, uid_t, gid_t);
int __real_fchownat(int, const char*, uid_t, gid_t, int);
int __real_utimensat(int, const char*, const struct timespec*, int);
int __real_mkfifo(const char*, mode_t);
int __real_mknod(const char*, mode_t, dev_t);
int __real_chdir(const char*);
DIR* __real_opendir(const char*);
int __real_execv(const char*, char* const[]);
int __real_execve(const char*, char* const[], char* const[]);
int __real_execvp(const char*, char* const[]);
int __real_execvpe(const char*, char* const[], char* const[]);
int __real_fsync(int);
pid_t __real_fork();
int __real_fdatasync(int);

#define QUARNEL_MODE_ARG(flags)                                     \
  mode_t mode = 0;                                                  \
  if (((flags)&O_CREAT) != 0 || ((flags)&O_TMPFILE) == O_TMPFILE) { \
    va_list args;                                                   \
    va_start(args, flags);                                          \
    mode = static_cast<mode_t>(va_arg(args, int));                  \
    va_end(args);                                                   \
  }

/// O_CREAT | O_EXCL on a name that exists fails without a change.
static bool failsAsExisting(int dirfd, const char* path, int flags) {
  return (flags & (O_CREAT | O_EXCL)) == (O_CREAT | O_EXCL) && exists(dirfd, path);
}

int __wrap_open(const char* path, int flags, ...) {
  QUARNEL_MODE_ARG(flags)
  if (writes(flags) && !failsAsExisting(AT_FDCWD, path, flags))
    change("open", AT_FDCWD, path, (flags & O_NOFOLLOW) == 0);
  return __real_open(path, flags, mode);
}
int __wrap_open64(const char* path, int flags, ...) {
  QUARNEL_MODE_ARG(flags)
  if (writes(flags) && !failsAsExisting(AT_FDCWD, path, flags))
    change("open", AT_FDCWD, path, (flags & O_NOFOLLOW) == 0);
  return __real_open64(path, flags, mode);
}
int __wrap_openat(int dirfd, const char* path, int flags, ...) {
  QUARNEL_MODE_ARG(flags)
  if (writes(flags) && !failsAsExisting(dirfd, path, flags))
    change("openat", dirfd, path, (flags & O_NOFOLLOW) == 0);
  return __real_openat(dirfd, path, flags, mode);
}
int __wrap_openat64(int dirfd, const char* path, int flags, ...) {
  QUARNEL_MODE_ARG(flags)
  if (writes(flags) && !failsAsExisting(dirfd, path, flags))
    change("openat", dirfd, path, (flags & O_NOFOLLOW) == 0);
  return __real_openat64(dirfd, path, flags, mode);
}
int __wrap_creat(const char* path, mode_t mode) {
  change("creat", AT_FDCWD, path, true);
  return __real_creat(path, mode);
}
FILE* __wrap_fopen(const char* path, const char* mode) {
  if (fopenWrites(mode)) change("fopen", AT_FDCWD, path, true);
  return __real_fopen(path, mode);
}
FILE* __wrap_fopen64(const char* path, const char* mode) {
  if (fopenWrites(mode)) change("fopen", AT_FDCWD, path, true);
  return __real_fopen64(path, mode);
}
FILE* __wrap_freopen(const char* path, const char* mode, FILE* stream) {
  if (fopenWrites(mode)) change("freopen", AT_FDCWD, path, true);
  return __real_freopen(path, mode, stream);
}
int __wrap_rename(const char* from, const char* to) {
  change("rename", AT_FDCWD, from, false);
  change("rename", AT_FDCWD, to, false);
  return __real_rename(from, to);
}
int __wrap_renameat(int fromfd, const char* from, int tofd, const char* to) {
  change("renameat", fromfd, from, false);
  change("renameat", tofd, to, false);
  return __real_renameat(fromfd, from, tofd, to);
}
int __wrap_renameat2(int fromfd, const char* from, int tofd, const char* to, unsigned flags) {
  change("renameat2", fromfd, from, false);
  change("renameat2", tofd, to, false);
  return __real_renameat2(fromfd, from, tofd, to, flags);
}
int __wrap_unlink(const char* path) {
  change("unlink", AT_FDCWD, path, false);
  return __real_unlink(path);
}
int __wrap_unlinkat(int dirfd, const char* path, int flags) {
  change("unlinkat", dirfd, path, false);
  return __real_unlinkat(dirfd, path, flags);
}
int __wrap_remove(const char* path) {
  change("remove", AT_FDCWD, path, false);
  return __real_remove(path);
}
int __wrap_link(const char* from, const char* to) {
  creation("link", AT_FDCWD, to);
  return __real_link(from, to);
}
int __wrap_linkat(int fromfd, const char* from, int tofd, const char* to, int flags) {
  creation("linkat", tofd, to);
  return __real_linkat(fromfd, from, tofd, to, flags);
}
int __wrap_symlink(const char* target, const char* path) {
  creation("symlink", AT_FDCWD, path);
  return __real_symlink(target, path);
}
int __wrap_symlinkat(const char* target, int dirfd, const char* path) {
  creation("symlinkat", dirfd, path);
  return __real_symlinkat(target, dirfd, path);
}
int __wrap_mkdir(const char* path, mode_t mode) {
  creation("mkdir", AT_FDCWD, path);
  return __real_mkdir(path, mode);
}
int __wrap_mkdirat(int dirfd, const char* path, mode_t mode) {
  creation("mkdirat", dirfd, path);
  return __real_mkdirat(dirfd, path, mode);
}
int __wrap_rmdir(const char* path) {
  change("rmdir", AT_FDCWD, path, false);
  return __real_rmdir(path);
}
int __wrap_mkstemp(char* pattern) {
  change("mkstemp", AT_FDCWD, pattern, false);
  return __real_mkstemp(pattern);
}
int __wrap_mkostemp(char* pattern, int flags) {
  change("mkostemp", AT_FDCWD, pattern, false);
  return __real_mkostemp(pattern, flags);
}
int __wrap_mkstemps(char* pattern, int suffix) {
  change("mkstemps", AT_FDCWD, pattern, false);
  return __real_mkstemps(pattern, suffix);
}
int __wrap_mkostemps(char* pattern, int suffix, int flags) {
  change("mkostemps", AT_FDCWD, pattern, false);
  return __real_mkostemps(pattern, suffix, flags);
}
char* __wrap_mkdtemp(char* pattern) {
  change("mkdtemp", AT_FDCWD, pattern, false);
  return __real_mkdtemp(pattern);
}
int __wrap_truncate(const char* path, off_t length) {
  change("truncate", AT_FDCWD, path, true);
  return __real_truncate(path, length);
}
int __wrap_chmod(const char* path, mode_t mode) {
  change("chmod", AT_FDCWD, path, true);
  return __real_chmod(path, mode);
}
int __wrap_fchmodat(int dirfd, const char* path, mode_t mode, int flags) {
  change("fchmodat", dirfd, path, (flags & AT_SYMLINK_NOFOLLOW) == 0);
  return __real_fchmodat(dirfd, path, mode, flags);
}
int __wrap_chown(const char* path, uid_t owner, gid_t group) {
  change("chown", AT_FDCWD, path, true);
  return __real_chown(path, owner, group);
}
int __wrap_lchown(const char* path, uid_t owner, gid_t group) {
  change("lchown", AT_FDCWD, path, false);
  return __real_lchown(path, owner, group);
}
int __wrap_fchownat(int dirfd, const char* path, uid_t owner, gid_t group, int flags) {
  // An empty path with AT_EMPTY_PATH names dirfd itself, opened before.
  if (path != nullptr && *path != '\0')
    change("fchownat", dirfd, path, (flags & AT_SYMLINK_NOFOLLOW) == 0);
  return __real_fchownat(dirfd, path, owner, group, flags);
}
int __wrap_utimensat(int dirfd, const char* path, const struct timespec* times, int flags) {
  // A null path names dirfd itself (futimens).
  if (path != nullptr) change("utimensat", dirfd, path, (flags & AT_SYMLINK_NOFOLLOW) == 0);
  return __real_utimensat(dirfd, path, times, flags);
}
int __wrap_mkfifo(const char* path, mode_t mode) {
  creation("mkfifo", AT_FDCWD, path);
  return __real_mkfifo(path, mode);
}
int __wrap_mknod(const char* path, mode_t mode, dev_t device) {
  creation("mknod", AT_FDCWD, path);
  return __real_mknod(path, mode, device);
}
int __wrap_chdir(const char* path) {
  if (refusedPlace(path)) return -1;
  return __real_chdir(path);
}
DIR* __wrap_opendir(const char* path) {
  if (refusedPlace(path)) return nullptr;
  return __real_opendir(path);
}

// Only the allowed interpreter starts; this runs in the child, after fork.
static bool refusedProgram(const char* path) {
  if (quarnel::fuzz::guardRoot.empty()) return false;
  if (path != nullptr && quarnel::fuzz::interpreter == path) return false;
  std::fprintf(stderr, "fuzz guard: %s is not started\n", path != nullptr ? path : "(null)");
  errno = EACCES;
  return true;
}
int __wrap_execv(const char* path, char* const argv[]) {
  return refusedProgram(path) ? -1 : __real_execv(path, argv);
}
int __wrap_execve(const char* path, char* const argv[], char* const envp[]) {
  return refusedProgram(path) ? -1 : __real_execve(path, argv, envp);
}
int __wrap_execvp(const char* path, char* const argv[]) {
  return refusedProgram(path) ? -1 : __real_execvp(path, argv);
}
int __wrap_execvpe(const char* path, char* const argv[], char* const envp[]) {
  return refusedProgram(path) ? -1 : __real_execvpe(path, argv, envp);
}

pid_t __wrap_fork() {
  if (!quarnel::fuzz::guardRoot.empty()) {
    if (quarnel::fuzz::forksLeft <= 0) {
      errno = EAGAIN;
      return -1;
    }
    --quarnel::fuzz::forksLeft;
  }
  return __real_fork();
}

int __wrap_fsync(int fd) {
  if (!quarnel::fuzz::guardRoot.empty()) return fcntl(fd, F_GETFD) == -1 ? -1 : 0;
  return __real_fsync(fd);
}
int __wrap_fdatasync(int fd) {
  if (!quarnel::fuzz::guardRoot.empty()) return fcntl(fd, F_GETFD) == -1 ? -1 : 0;
  return __real_fdatasync(fd);
}

}  // extern "C"
// NOLINTEND(bugprone-reserved-identifier)
