// quarnel-dis: an HP48 object (or raw nibbles) back to a source.
//
//   quarnel-dis [--plain] [-o FILE] OBJECT
//   quarnel-dis [--plain] [-o FILE] --hex DIGITS | --hex-file FILE
//
// Exit status: 0 success, 2 bad arguments or an input that cannot be read.

#include <cstdio>
#include <string>

#include "asm/disassembler.h"
#include "asm/disassembler_input.h"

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
    "Exit status: 0 success, 2 bad arguments or an input that cannot be read.\n";

int fail(const std::string& message) {
  std::fprintf(stderr, "quarnel-dis: %s\n", message.c_str());
  return exitFailure;
}

/// The whole file, or false when it cannot be opened or read.
bool readFile(const std::string& name, std::string& content, std::string& message) {
  std::FILE* file = std::fopen(name.c_str(), "rb");
  if (!file) {
    message = "Impossible d'ouvrir le fichier " + name;
    return false;
  }
  char buffer[65536];
  std::size_t count = 0;
  while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) content.append(buffer, count);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) message = "Erreur de lecture du fichier " + name;
  return !failed;
}

bool writeOutput(const std::string& name, const std::string& text) {
  if (name.empty())
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
           std::fflush(stdout) == 0;
  std::FILE* file = std::fopen(name.c_str(), "wb");
  if (!file) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  if (std::fclose(file) != 0 || !written) {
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
  const std::string source = quarnel::disassemble(input.digits, input.firstAddress, options);
  if (!writeOutput(output, source)) {
    return fail("Impossible d'écrire le fichier " +
                (output.empty() ? std::string("(sortie standard)") : output));
  }
  return exitSuccess;
}
