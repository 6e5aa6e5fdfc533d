#include "cli/standard_output.h"

#include <sys/stat.h>
#include <unistd.h>

namespace quarnel::cli {

namespace {

bool sameInode(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

bool namesStandardOutput(const std::string& name) {
  struct stat output {};
  struct stat named {};
  if (::fstat(STDOUT_FILENO, &output) != 0 || ::stat(name.c_str(), &named) != 0) return false;
  if (!sameInode(output, named)) return false;
  struct stat null {};
  return !(::stat("/dev/null", &null) == 0 && sameInode(null, named));
}

}  // namespace quarnel::cli
