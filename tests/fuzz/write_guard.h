#pragma once

#include <functional>
#include <string>

// A fence around the file system for the environment's fuzzer. The programs
// that use it are linked with --wrap for the calls that change files (see
// tests/fuzz/CMakeLists.txt), so that each such call made by the program,
// the C++ library included, comes here first.
//
// While the guard is on:
// - a call that would create, change, rename or remove anything outside the
//   root ends the process with a report before it is made;
// - the current directory cannot be moved, nor a directory listed, outside
//   the root (EACCES, as for a directory the user may not enter);
// - only the allowed interpreter may be started; another one is not run;
// - only so many processes may be made (fork), then fork fails with EAGAIN
//   as on a system at its limit: a process costs milliseconds;
// - flushing to the disk is skipped (it costs milliseconds and changes
//   nothing a later read sees).
namespace quarnel::fuzz {

/// Turns the guard on for the root (an absolute path without links), or off
/// with an empty root.
void guardFileSystem(const std::string& root);
/// Called with the resolved path before every call that opens a file for
/// writing, creates, renames or removes one, while the guard is on.
void onFileChange(std::function<void(const std::string& path)> hook);
/// A directory the fuzzer itself writes into during a run (the report of a
/// crash, made in the middle of one): let through, without the hook.
void allowFuzzerWrites(const std::string& directory);
/// How many more times fork may succeed while the guard is on.
void allowForks(int count);
/// The only program the process may start while the guard is on.
void allowInterpreter(const std::string& path);
/// The path a call on (dirfd, path) reaches: the parent directory resolved,
/// and with followLinks the symbolic links of the last part followed.
std::string resolvedPath(int dirfd, const char* path, bool followLinks);

}  // namespace quarnel::fuzz
