// libFuzzer target: any bytes as a source, assembled in both modes in a
// directory of prepared include files, with checks beyond crashes.
//
// Run it through scripts/fuzz.sh; a finding is written to build-fuzz/ and
// becomes a regression case among the unit tests.

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "asm/assembly_run.h"
#include "asm/text_helpers.h"

namespace {

namespace fs = std::filesystem;
using namespace quarnel;

// Inputs are bounded so that one run stays short.
constexpr std::size_t maxInputLength = 1 << 16;

[[noreturn]] void broken(const std::string& what) {
  std::fprintf(stderr, "invariant broken: %s\n", what.c_str());
  std::abort();
}

void check(bool holds, const std::string& what) {
  if (!holds) broken(what);
}

std::string readFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const std::string& name, const std::string& content) {
  std::ofstream(name, std::ios::binary) << content;
}

// The include files every input may use, by name, in the current directory.
const std::vector<std::pair<std::string, std::string>> preparedFiles = {
    {"INC.asm", ":INCL   A=0 A\n=INCK 5\n        GOTO MAIN\n[[OBJ.COD 10\n"},
    {"TEST.asm", "        ?A=0 A\n"},
    {"SELF.asm", "        RTN\n[SELF\n"},
    {"OBJ.COD", std::string("HPHP48-M\xCC\x2D\xC0\x00\x00\xD8\x45\x23\x01", 17)},
    {"SHORT.COD", "HPHP"},
};
const char sourceName[] = "SRC.asm";
const char objectName[] = "OUT.COD";
const char staleObject[] = "a stale object";

std::string workspace;

void removeWorkspace() {
  std::error_code ignored;
  fs::remove_all(workspace, ignored);
}

// A fresh directory, made the current one once for the whole session and
// removed when it ends.
void prepareWorkspace() {
  static bool prepared = false;
  if (prepared) return;
  std::string pattern = (fs::temp_directory_path() / "quarnel-fuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data())) broken("no temporary directory");
  workspace = pattern;
  std::atexit(removeWorkspace);
  fs::current_path(workspace);
  for (const auto& [name, content] : preparedFiles) writeFile(name, content);
  prepared = true;
}

class CheckingSink final : public MessageSink {
 public:
  void showMessage(const std::string& text) override {
    // Every message within 255 characters, never cut inside one.
    check(cutLength(text) == text.size(), "a message longer than 255 characters");
    check(text.size() <= 4 * maxTextLength, "a message longer than 255 characters of 4 bytes");
    texts.push_back(text);
  }
  void noteError(const AssemblyError& error, std::string_view) override {
    check(error.fileLine > 0, "an error on line 0");
    check(!error.fileName.empty(), "an error without its file");
    ++notes;
    // Not only the first error: a statement may report another one first
    // (a bad label before its include of the object file).
    if (error.code == ErrorCode::IncludesObjectFile) includedObject = true;
  }
  std::vector<std::string> texts;
  int notes = 0;
  bool includedObject = false;
};

// Windows open and close in pairs; redraws happen only while one is open.
class CheckingProgress final : public ProgressWindow {
 public:
  void open(const ProgressBounds&, const std::string&) override { ++depth; }
  void redraw(const std::string&, const std::string& line) override {
    check(depth > 0, "a redraw without a window");
    check(line.rfind("Ligne actuelle numero ", 0) == 0, "a progress text");
  }
  void close() override {
    check(depth > 0, "a close without a window");
    --depth;
  }
  int depth = 0;
};

std::vector<std::string> directoryNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(".")) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

void assembleInMode(const std::string& source, CompileMode mode) {
  const bool toDisk = mode == CompileMode::CompileToDisk;
  writeFile(objectName, staleObject);
  const std::vector<std::string> namesBefore = directoryNames();

  CheckingSink sink;
  CheckingProgress progress;
  AssemblyError first;
  const AssemblySettings settings{mode, 0};
  const RunOutcome outcome = runAssembly(sourceName, objectName, settings, sink, progress, &first);

  check(progress.depth == 0, "a progress window left open");
  check(readFile(sourceName) == source, "the source changed");
  for (const auto& [name, content] : preparedFiles) {
    check(readFile(name) == content, "the include " + name + " changed");
  }
  const bool objectExists = fs::exists(objectName);
  const std::string object = objectExists ? readFile(objectName) : std::string();
  if (outcome == RunOutcome::Succeeded) {
    check(first.fileLine == 0 && first.fileName.empty(), "a first error after a success");
    check(sink.notes == 0, "an error noted in a successful run");
    check(!sink.texts.empty(), "no summary after a success");
    const std::string summary = toDisk ? "  Compilation(" : "   Compilation(";
    check(sink.texts.back().rfind(summary, 0) == 0, "the last message is no summary");
    if (toDisk) {
      check(object.rfind("HPHP48-M", 0) == 0, "an object that does not start with HPHP48-M");
    } else {
      check(object == staleObject, "check mode touched the object file");
    }
  } else {
    check(outcome == RunOutcome::AssemblyFailed, "a file failure with prepared files");
    check(first.fileLine > 0 && !first.fileName.empty(), "no first error after a failure");
    check(sink.notes > 0, "a failure without a noted error");
    if (!toDisk) {
      check(object == staleObject, "check mode touched the object file");
    } else if (sink.includedObject) {
      check(object == staleObject, "the included object file changed");
    } else {
      check(!objectExists, "an object after a failure");
    }
  }
  // No temporary file left behind, nothing else created or removed.
  std::vector<std::string> namesAfter = directoryNames();
  if (!objectExists)
    namesAfter.push_back(objectName), std::sort(namesAfter.begin(), namesAfter.end());
  check(namesAfter == namesBefore, "files created or removed in the directory");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > maxInputLength) return 0;
  const std::string source(reinterpret_cast<const char*>(data), size);
  // Includes stay among the prepared files: no path may lead out of the
  // directory (to /dev/zero or a terminal, say).
  if (source.find_first_of("/\\") != std::string::npos) return 0;
  prepareWorkspace();
  writeFile(sourceName, source);
  assembleInMode(source, CompileMode::CompileWindow);
  assembleInMode(source, CompileMode::CompileToDisk);
  return 0;
}
