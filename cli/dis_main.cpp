// quarnel-dis: an HP48 object (or raw nibbles) back to a source.
//
//   quarnel-dis [--plain] [-o FILE] OBJECT
//   quarnel-dis [--plain] [-o FILE] --hex DIGITS | --hex-file FILE
//
// Exit status: 0 success, 2 bad arguments or an input that cannot be read.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>

#include "asm/disassembler.h"
#include "asm/disassembler_input.h"
#include "base/file_io.h"

namespace {

constexpr int exitSuccess = 0;
constexpr int exitFailure = 2;

constexpr char usageText[] =
    "usage: quarnel-dis [--plain] [-o FILE] OBJECT\n"
    "       quarnel-dis [--plain] [-o FILE] --hex DIGITS\n"
    "       quarnel-dis [--plain] [-o FILE] --hex-file FILE\n"
    "\n"
    "Disassembles an HP48 object written by quarnel-asm into a source that\n"
    "assembles back to the same object.\n"
    "  OBJECT           the object file (\"HPHP48-M\" and one code object)\n"
    "  --hex DIGITS     disassemble these hexadecimal digits, one per nibble\n"
    "  --hex-file FILE  disassemble the hexadecimal digits of a text file\n"
    "  -o FILE          write the source to FILE instead of standard output\n"
    "  --plain          leave out the address comments\n"
    "  --help           show this text\n"
    "  --version        show the version\n"
    "Exit status: 0 success, 2 bad arguments or an input that cannot be read.\n";

int fail(const std::string& message) {
  std::fprintf(stderr, "quarnel-dis: %s\n", message.c_str());
  return exitFailure;
}

/// The whole file, or false when it cannot be opened or read. Read in one
/// call where the file's size is known (the usual case: an object on disk).
bool readFile(const std::string& name, std::string& content, std::string& message) {
  const int file = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) {
    message = "Impossible d'ouvrir le fichier " + name;
    return false;
  }
  struct stat status {};
  std::size_t room = 65536;
  if (::fstat(file, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
    room = static_cast<std::size_t>(status.st_size) + 1;  // one more, to see the end
  }
  bool failed = false;
  std::size_t size = 0;
  for (;;) {
    if (content.size() < size + room) content.resize(size + room);
    const ssize_t count = ::read(file, &content[size], content.size() - size);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      failed = count < 0;
      break;
    }
    size += static_cast<std::size_t>(count);
  }
  content.resize(size);
  ::close(file);
  if (failed) message = "Erreur de lecture du fichier " + name;
  return !failed;
}

/// Writes the listing as it comes, piece by piece, to a file descriptor;
/// after a failed write, the rest is dropped and `failed` says so.
class DescriptorSink final : public quarnel::ListingSink {
 public:
  explicit DescriptorSink(int file) : file_(file) {}
  void write(std::string_view text) override {
    if (!failed) failed = !quarnel::writeAll(file_, text);
  }
  bool failed = false;

 private:
  int file_;
};

/// The listing to standard output or to the file (removed when it cannot
/// be written in full).
bool writeListing(const std::string& name, const quarnel::DisassemblyInput& input,
                  const quarnel::DisassemblyOptions& options) {
  const int file = name.empty()
                       ? STDOUT_FILENO
                       : ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (file < 0) return false;
  DescriptorSink sink(file);
  quarnel::disassemble(input.digits, input.firstAddress, options, sink);
  if (name.empty()) return !sink.failed;
  if (::close(file) != 0 || sink.failed) {
    std::remove(name.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  quarnel::DisassemblyOptions options;
  std::string output, hexDigits, hexFile, object;
  bool hex = false;
  int inputs = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const bool hasValue = i + 1 < argc;
    if (argument == "--help" || argument == "-h") {
      std::fputs(usageText, stdout);
      return exitSuccess;
    }
    if (argument == "--version") {
      std::fputs("quarnel-dis " QUARNEL_VERSION "\n", stdout);
      return exitSuccess;
    }
    if (argument == "--plain") {
      options.plain = true;
    } else if ((argument == "-o" || argument == "--hex" || argument == "--hex-file") && !hasValue) {
      std::fprintf(stderr, "quarnel-dis: %s needs a value\n%s", argument.c_str(), usageText);
      return exitFailure;
    } else if (argument == "-o") {
      output = argv[++i];
    } else if (argument == "--hex") {
      hex = true;
      hexDigits = argv[++i];
      ++inputs;
    } else if (argument == "--hex-file") {
      hexFile = argv[++i];
      ++inputs;
    } else if (argument.size() > 1 && argument[0] == '-') {
      std::fprintf(stderr, "quarnel-dis: unknown option %s\n%s", argument.c_str(), usageText);
      return exitFailure;
    } else {
      object = argument;
      ++inputs;
    }
  }
  if (inputs != 1) {
    std::fputs(usageText, stderr);
    return exitFailure;
  }

  quarnel::DisassemblyInput input;
  std::string content, message;
  if (hex) {
    input = quarnel::readHexText(hexDigits);
  } else if (!hexFile.empty()) {
    if (!readFile(hexFile, content, message)) return fail(message);
    input = quarnel::readHexText(content);
  } else {
    if (!readFile(object, content, message)) return fail(message);
    input = quarnel::readObjectBytes(content);
  }
  if (!input.valid) {
    const std::string& name = hex ? std::string("--hex") : !hexFile.empty() ? hexFile : object;
    return fail(name + " : " + input.message);
  }
  if (!writeListing(output, input, options)) {
    return fail("Impossible d'écrire le fichier " +
                (output.empty() ? std::string("(sortie standard)") : output));
  }
  return exitSuccess;
}
