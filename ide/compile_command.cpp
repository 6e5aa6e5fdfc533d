#include "ide/compile_command.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "asm/object_output.h"
#include "asm/text_helpers.h"

namespace quarnel {
namespace {

constexpr char noFileText[] = "Aucun fichier a compiler ";
constexpr char impossibleText[] = "\rCompilation Impossible...";
constexpr char notRegularText[] = "Ce n'est pas un fichier ordinaire.";

bool writeBlock(std::FILE* file, std::string_view block) {
  return block.empty() || std::fwrite(block.data(), 1, block.size(), file) == block.size();
}

// The scratch file opened for writing, emptied; null (with the reason) when
// it cannot be. Only a regular file is written: a FIFO of that name would
// hold the program up until a reader came, a link to a terminal would get
// the text on the screen. The opening itself does not wait.
std::FILE* openScratchFile(const std::string& name, std::string& reason, mode_t allowedBits) {
  const int descriptor =
      ::open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
  struct stat status {};
  if (descriptor < 0 && errno != ENXIO) {  // ENXIO: a FIFO that nothing reads
    reason = std::strerror(errno);
    return nullptr;
  }
  if (descriptor < 0 || ::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    if (descriptor >= 0) ::close(descriptor);
    reason = notRegularText;
    return nullptr;
  }
  const int flags = ::fcntl(descriptor, F_GETFL);
  std::FILE* file = nullptr;
  const mode_t bits = status.st_mode & 07777;
  const bool narrowed = (bits & ~allowedBits) == 0 || ::fchmod(descriptor, bits & allowedBits) == 0;
  if (narrowed && ::ftruncate(descriptor, 0) == 0 && flags >= 0 &&
      ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) == 0) {
    file = ::fdopen(descriptor, "wb");
  }
  if (file == nullptr) {
    reason = std::strerror(errno);
    ::close(descriptor);
  }
  return file;
}

// CompileMode is compile window again however the command ends, and no
// directory stands in for the main source's.
class CompileModeReset {
 public:
  explicit CompileModeReset(AssemblySettings& settings) : settings_(settings) {}
  ~CompileModeReset() {
    settings_.compileMode = CompileMode::CompileWindow;
    settings_.mainSourceDirectory.clear();
  }
  CompileModeReset(const CompileModeReset&) = delete;
  CompileModeReset& operator=(const CompileModeReset&) = delete;

 private:
  AssemblySettings& settings_;
};

// The faulty line of the window's own text gets the window's cursor and its
// mark; a line of an included file is shown (and marked) in that file's
// window, and the window compiled keeps no mark, its text being past the
// error. A success takes the mark away; a failure without a line leaves it.
void moveToFirstError(const RunResult& result, const std::string& sourceName, CompileSource& editor,
                      CompileHost& host) {
  if (result.outcome == RunOutcome::Succeeded) editor.markErrorLine(0);
  if (!result.firstError || result.firstError->fileLine == 0) return;
  const AssemblyError& error = *result.firstError;
  if (sameFile(error.fileName, sourceName)) {
    editor.moveCursorToLine(error.fileLine);
    editor.markErrorLine(error.fileLine);
  } else {
    editor.markErrorLine(0);
    host.showFileLine(error.fileName, error.fileLine);
  }
}

// Saves the window's file for compile to disk; false (after the box) when it
// could not be saved.
bool saveForCompile(const CurrentWindow& current, CompileHost& host, std::string& sourceName) {
  CompileSource& editor = *current.editor;
  if (current.kind == WindowKind::Clipboard || !editor.hasFileName()) {
    std::string savedName;
    if (!editor.saveAs(savedName)) {
      host.showBox(
          cutText("ERREUR survenue pendant la sauvegarde \rde " + editor.title() + impossibleText),
          BoxKind::Information);
      return false;
    }
    // The clipboard forgets the name it was saved under at once, so the
    // name comes from the save rather than from the title.
    sourceName = savedName;
    return true;
  }
  // Saved already: saving again would only make the backup a copy of the
  // file and lose the version before.
  if (editor.savedOnDisk()) {
    sourceName = editor.title();
    return true;
  }
  if (!editor.saveFile()) {
    host.showBox(cutText("ERREUR survenue pendant sauvegarde automatique\rde " + editor.title() +
                         impossibleText),
                 BoxKind::Information);
    return false;
  }
  sourceName = editor.title();
  return true;
}

}  // namespace

RunResult runWithFirstError(const std::string& sourceName, const std::string& objectName,
                            const AssemblySettings& settings, MessageSink& messages,
                            ProgressWindow& progress) {
  RunResult result;
  AssemblyError error;
  result.outcome = runAssembly(sourceName, objectName, settings, messages, progress, &error);
  if (result.outcome == RunOutcome::AssemblyFailed) result.firstError = error;
  return result;
}

std::string objectNameFor(const std::string& sourceName) {
  return replaceExtension(sourceName, "COD");
}

bool writeScratchFile(const TextBlocks& text, std::string& reason, const std::string& privateTo) {
  const std::string name(scratchFileName);
  struct stat original {};
  const mode_t allowed = !privateTo.empty() && ::stat(privateTo.c_str(), &original) == 0
                             ? original.st_mode & 0777
                             : 07777;
  std::FILE* file = openScratchFile(name, reason, allowed);
  if (file == nullptr) return false;
  errno = 0;
  const bool written = writeBlock(file, text.beforeGap) && writeBlock(file, text.afterGap);
  const int writeError = errno;
  // A full disk often shows only when the buffered bytes are flushed.
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    reason = std::strerror(written ? errno : writeError);
    return false;
  }
  return true;
}

std::string compileActiveWindow(CompileMode mode, CompileHost& host, AssemblySettings& settings,
                                const AssemblyRunner& run) {
  CompileModeReset reset(settings);
  const CurrentWindow current = host.currentWindow();
  // A calculator holds no text: it answers as an empty desktop does.
  if (current.editor == nullptr || current.kind == WindowKind::None ||
      current.kind == WindowKind::Calculator) {
    host.showBox(noFileText, BoxKind::Information);
    return {};
  }
  std::string sourceName;
  if (mode == CompileMode::CompileWindow) {
    std::string reason;
    const bool named = current.kind == WindowKind::Editor && current.editor->hasFileName();
    if (!writeScratchFile(current.editor->text(), reason,
                          named ? current.editor->title() : std::string())) {
      // Our choice: assembling an older scratch file would report on text
      // the user no longer sees.
      host.showBox(cutText("ERREUR survenue pendant l'écriture\rde " +
                           std::string(scratchFileName) + "\r" + reason + impossibleText),
                   BoxKind::Error);
      return {};
    }
    sourceName = scratchFileName;
    // The scratch file stands for the window's file: after the current
    // directory, its includes are looked for beside that file, as when the
    // file itself is compiled.
    if (named) {
      settings.mainSourceDirectory =
          std::filesystem::path(current.editor->title()).parent_path().string();
    }
  } else {
    const bool saved = saveForCompile(current, host, sourceName);
    settings.compileMode = CompileMode::CompileToDisk;
    if (!saved) return {};
  }
  settings.compileMode = mode;
  const std::string objectName = objectNameFor(sourceName);
  const RunResult result = run(sourceName, objectName, settings);
  moveToFirstError(result, sourceName, *current.editor, host);
  const bool wrote = mode == CompileMode::CompileToDisk && result.outcome == RunOutcome::Succeeded;
  return wrote ? objectName : std::string();
}

}  // namespace quarnel
