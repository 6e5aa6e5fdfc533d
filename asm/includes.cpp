#include "asm/includes.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "asm/assembly_run.h"
#include "asm/encoders.h"
#include "asm/number_syntax.h"
#include "asm/object_output.h"
#include "asm/readable_file.h"
#include "asm/source_text.h"

namespace quarnel {
namespace {

constexpr std::string_view defaultExtension = ".asm";
constexpr std::string_view objectSignature = "HPHP48";
constexpr std::size_t objectHeaderLength = 8;
constexpr std::size_t copyBlockLength = 4096;

// Include names may use "\" (as sources written for DOS do) or "/" between
// directories; "\" is turned into "/" before the file is opened.
std::string fileNameOf(std::string name) {
  std::replace(name.begin(), name.end(), '\\', '/');
  return name;
}

// A directory opens like a file here but cannot be read: it is no source.
bool isDirectory(const std::string& name) {
  std::error_code ignored;
  return std::filesystem::is_directory(name, ignored);
}

bool fileExists(const std::filesystem::path& name) {
  std::error_code ignored;
  return std::filesystem::exists(name, ignored);
}

// The directory of the file that holds the include; for the main source the
// one the caller names, when the source stands for a file elsewhere.
std::filesystem::path includingDirectory(const AssemblyRun& run) {
  if (run.currentFile() == 0 && !run.settings().mainSourceDirectory.empty()) {
    return run.settings().mainSourceDirectory;
  }
  return std::filesystem::path(run.currentFileName()).parent_path();
}

// The name an include is opened under: as written, relative to the current
// directory, when that file exists; otherwise the same name beside the file
// that holds the include, so that a project assembles from any directory.
std::string includePath(const AssemblyRun& run, const std::string& name) {
  const std::filesystem::path path = name;
  if (name.empty() || fileExists(path) || path.is_absolute()) return name;
  if (!run.readingFile()) return name;
  const std::filesystem::path directory = includingDirectory(run);
  if (directory.empty()) return name;
  const std::filesystem::path beside = directory / path;
  return fileExists(beside) ? beside.string() : name;
}

// The object of the run replaces its file once the run succeeds: an include
// of that file would be overwritten by the object built from it.
bool namesTheObject(AssemblyRun& run, const std::string& name) {
  if (run.objectTarget().empty() || !sameFile(name, run.objectTarget())) return false;
  run.noteObjectIncluded();
  run.reportError(ErrorCode::IncludesObjectFile);
  return true;
}

/// An object file read in blocks, closed when it goes.
class ObjectFile {
 public:
  /// Takes the descriptor (-1 for a file that could not be opened).
  explicit ObjectFile(int descriptor)
      : file_(descriptor < 0 ? nullptr : ::fdopen(descriptor, "rb")) {
    if (descriptor >= 0 && file_ == nullptr) ::close(descriptor);
  }
  ~ObjectFile() {
    if (file_ != nullptr) std::fclose(file_);
  }
  ObjectFile(const ObjectFile&) = delete;
  ObjectFile& operator=(const ObjectFile&) = delete;

  explicit operator bool() const { return file_ != nullptr; }
  /// Reads up to `count` bytes; fewer only at the end or on an error.
  std::size_t read(char* bytes, std::size_t count) { return std::fread(bytes, 1, count, file_); }
  bool seek(long offset) { return std::fseek(file_, offset, SEEK_SET) == 0; }
  bool failed() const { return std::ferror(file_) != 0; }

 private:
  std::FILE* file_;
};

/// Appends one block of object bytes as digits, low half first; with
/// `skipLowHalf` the first byte gives its high half only. False when the
/// image has no room left (ProgramTooLong has then been reported).
bool copyNibbles(AssemblyRun& run, const char* bytes, std::size_t count, bool skipLowHalf) {
  std::string digits;
  digits.reserve(2 * count);
  for (std::size_t i = 0; i < count; ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (i > 0 || !skipLowHalf) digits += hexDigit(b % 16u);
    digits += hexDigit(b / 16u);
  }
  run.emitDigits(digits);  // reports ProgramTooLong when they do not fit
  return !run.errorFlag();
}

}  // namespace

void includeSource(AssemblyRun& run) {
  const std::string_view target = run.mnemonic().substr(1);
  if (!target.empty() && target[0] == '[') {
    includeObject(run, target.substr(1));
    return;
  }
  // Whether "asm" is added depends only on a dot anywhere in the name, so
  // "..\LIB" is opened as it is.
  std::string name(target);
  if (name.find('.') == std::string::npos) name += defaultExtension;
  name = includePath(run, fileNameOf(name));

  // Our choice: a limit on the nesting, so that a file that includes itself
  // (directly or through others) stops with a message on the include's line
  // instead of exhausting the machine.
  if (run.includeDepth() >= maxIncludeDepth) {
    run.reportError(ErrorCode::IncludesTooDeep);
    return;
  }
  if (namesTheObject(run, name)) return;
  SourceText source;
  if (isDirectory(name) || !source.open(name, run.settings().regularFilesOnly)) {
    run.reportError(ErrorCode::BadLink);
    return;
  }
  run.enterInclude();
  assembleLines(run, name, source);
  run.leaveInclude();
  source.close();
}

void includeObject(AssemblyRun& run, std::string_view target) {
  const std::string name = includePath(run, fileNameOf(std::string(target)));
  if (namesTheObject(run, name)) return;
  ObjectFile object(openForReading(name, run.settings().regularFilesOnly));
  if (!object) {
    run.reportError(ErrorCode::BadLink);
    return;
  }
  std::array<char, objectHeaderLength> header{};
  if (object.read(header.data(), header.size()) < header.size() ||
      std::string_view(header.data(), objectSignature.size()) != objectSignature) {
    run.reportError(ErrorCode::BadLink);
    return;
  }

  // The first nibble to copy: a plain number ("#" is not accepted here).
  // Our choice: a negative offset, which would start inside the header or
  // before the file, is refused like a missing one.
  std::int32_t first = 0;
  if (!parseNumber(run.operand(), first) || first < 0) {
    run.reportError(ErrorCode::BadArgument);
    return;
  }
  const auto firstByte = static_cast<long>(objectHeaderLength) + first / 2;
  if (!object.seek(firstByte)) {
    run.reportError(ErrorCode::BadLink);
    return;
  }

  // The copy runs to the end of the file, the filler half of an odd object's
  // last byte included. The digits count against the image's capacity like
  // any others.
  std::array<char, copyBlockLength> block{};
  bool skipLowHalf = first % 2 != 0;
  for (;;) {
    const std::size_t count = object.read(block.data(), block.size());
    if (count == 0) break;
    if (!copyNibbles(run, block.data(), count, skipLowHalf)) break;
    skipLowHalf = false;
  }
  if (object.failed() && !run.errorFlag()) run.reportError(ErrorCode::BadLink);
}

}  // namespace quarnel
