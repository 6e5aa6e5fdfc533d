#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "asm/assembly_error.h"
#include "asm/assembly_run.h"
#include "asm/assembly_settings.h"
#include "asm/message_sink.h"
#include "asm/progress_window.h"

namespace quarnel {

/// The file "Compiler" writes the active window's text to, in the current
/// directory. Nothing deletes it.
constexpr std::string_view scratchFileName = "QUARTEMP.$$$";

/// An editor's text as its buffer holds it: the bytes before the gap at the
/// cursor and the bytes after it.
struct TextBlocks {
  std::string_view beforeGap;
  std::string_view afterGap;
};

/// The editor window a compile command works on.
class CompileSource {
 public:
  virtual ~CompileSource() = default;

  /// "Untitled", "Clipboard", or the editor's full file name.
  virtual std::string title() const = 0;
  /// False for an untitled window (and always for the clipboard).
  virtual bool hasFileName() const = 0;
  /// Asks for a name and saves under it; false when cancelled or not
  /// written. savedName gets the full name the text was written under.
  virtual bool saveAs(std::string& savedName) = 0;
  /// Saves under the file's own name (keeping the backup); false when the
  /// file could not be written.
  virtual bool saveFile() = 0;
  /// True when the text is unmodified and its file unchanged on disk since
  /// it was loaded or saved: saving it would write the same bytes again.
  virtual bool savedOnDisk() const = 0;
  virtual TextBlocks text() const = 0;
  /// Puts the cursor at the start of the line (counted from 1) and scrolls
  /// it into view.
  virtual void moveCursorToLine(std::uint32_t line) = 0;
  /// Marks the line (counted from 1) as the one of the last error, until its
  /// text changes; 0 takes the mark away. A window that marks nothing may
  /// leave this alone.
  virtual void markErrorLine(std::uint32_t /*line*/) {}
};

/// What the desktop's current window is, for a compile command.
enum class WindowKind : std::uint8_t { None, Editor, Clipboard, Calculator };

struct CurrentWindow {
  WindowKind kind = WindowKind::None;
  CompileSource* editor = nullptr;  ///< set for Editor and Clipboard
};

/// Kinds of the boxes a compile command shows itself.
enum class BoxKind : std::uint8_t { Information, Error };

/// The environment as a compile command sees it.
class CompileHost {
 public:
  virtual ~CompileHost() = default;

  virtual CurrentWindow currentWindow() = 0;
  /// Shows the file in an editor window (its open one brought to the front,
  /// or a new one) with the cursor at the start of the line, marked as the
  /// line of the last error; false when no window can be opened, and then
  /// nothing changes.
  virtual bool showFileLine(const std::string& fileName, std::uint32_t line) = 0;
  /// A modal box with one OK button; a carriage return starts a new line.
  virtual void showBox(const std::string& text, BoxKind kind) = 0;
};

/// How a run ended, and its first error when it stopped on one.
struct RunResult {
  RunOutcome outcome = RunOutcome::Succeeded;
  std::optional<AssemblyError> firstError;
};

/// One assembly run as a compile command starts it.
using AssemblyRunner =
    std::function<RunResult(const std::string& sourceName, const std::string& objectName,
                            const AssemblySettings& settings)>;

/// runAssembly, handing back the run's first error in structured form.
RunResult runWithFirstError(const std::string& sourceName, const std::string& objectName,
                            const AssemblySettings& settings, MessageSink& messages,
                            ProgressWindow& progress);

/// The object file of a source: its extension replaced by "COD". The
/// directory is kept whole, however long the path.
std::string objectNameFor(const std::string& sourceName);

/// Writes the text to the scratch file, byte for byte, truncating an older
/// one. The scratch file's permission bits are narrowed to those of
/// privateTo, when that names a file, so that the copy of a private text is
/// as private as the text. On failure returns false with the system's reason.
bool writeScratchFile(const TextBlocks& text, std::string& reason,
                      const std::string& privateTo = {});

/// "Compiler" (compile window) or "Compiler sur Disque" (compile to disk) on
/// the host's current window: writes the scratch file or saves the file,
/// runs the assembly, and after an error puts the cursor on the faulty line
/// and marks it; a run that succeeds takes the window's mark away.
/// settings.compileMode is compile window again afterwards, whatever happened.
/// Returns the object file a successful compile to disk wrote, else empty.
std::string compileActiveWindow(CompileMode mode, CompileHost& host, AssemblySettings& settings,
                                const AssemblyRunner& run);

}  // namespace quarnel
