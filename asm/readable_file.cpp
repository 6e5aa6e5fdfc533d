#include "asm/readable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quarnel {
namespace {

bool isRegular(const struct stat& status) { return S_ISREG(status.st_mode); }

}  // namespace

int openForReading(const std::string& name, bool regularOnly) {
  if (!regularOnly) return ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  // A device is not even opened (opening one may act on it); a FIFO opened
  // without O_NONBLOCK would wait for a writer.
  struct stat status {};
  if (::stat(name.c_str(), &status) != 0 || !isRegular(status)) return -1;
  const int descriptor = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (descriptor < 0) return -1;
  const int flags = ::fcntl(descriptor, F_GETFL);
  if (::fstat(descriptor, &status) != 0 || !isRegular(status) || flags < 0 ||
      ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    ::close(descriptor);
    return -1;
  }
  return descriptor;
}

}  // namespace quarnel
