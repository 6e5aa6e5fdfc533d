#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "tui/geometry.h"

namespace tui {

/// The questions and reports of editors.
enum EditorDialogKind : std::uint8_t {
  edOutOfMemory,    ///< report: the text does not fit in memory
  edReadError,      ///< report: fileName cannot be read
  edWriteError,     ///< report: fileName cannot be written
  edCreateError,    ///< report: fileName cannot be created
  edSaveModify,     ///< question: save fileName? (cmYes, cmNo, cmCancel)
  edSaveUntitled,   ///< question: save the untitled text? (cmYes, cmNo, cmCancel)
  edSaveAs,         ///< dialog: choose fileName for the text (cmCancel keeps it)
  edFind,           ///< dialog: edit find and options
  edSearchFailed,   ///< report: the text was not found
  edReplace,        ///< dialog: edit find, replace and options
  edReplacePrompt,  ///< question: replace the occurrence at cursor? (cmYes, cmNo, cmCancel)
  edFileChanged,    ///< question: overwrite fileName, changed on disk since? (cmYes, cmNo)
};

/// Editor options (as the find and replace dialogs set them).
enum EditorFlag : std::uint16_t {
  efCaseSensitive = 0x0001,
  efWholeWordsOnly = 0x0002,
  efPromptOnReplace = 0x0004,
  efReplaceAll = 0x0008,
  efDoReplace = 0x0010,
  efBackupFiles = 0x0100,
};

/// What a question or a report is about; dialogs change the fields they edit.
struct EditorDialogArgs {
  std::string fileName;  ///< edReadError ... edSaveModify, edFileChanged, edSaveAs (in and out)
  std::string find;      ///< edFind, edReplace (in and out)
  std::string replace;   ///< edReplace (in and out)
  std::uint16_t options = 0;  ///< edFind, edReplace: efCaseSensitive ... efReplaceAll
  TPoint cursor;              ///< edReplacePrompt: screen position of the found text
};

/// How editors ask: returns the command that answered (cmCancel for "no").
using TEditorDialog = std::function<std::uint16_t(EditorDialogKind, EditorDialogArgs&)>;

/// Answers every question with cmCancel and shows nothing (the default, so
/// that an editor outside an application never blocks).
std::uint16_t defEditorDialog(EditorDialogKind kind, EditorDialogArgs& args);

/// The platform's boxes and dialogs, with their English texts.
std::uint16_t StdEditorDialog(EditorDialogKind kind, EditorDialogArgs& args);

/// The hook every editor asks through; the application sets it.
extern TEditorDialog EditorDialog;

}  // namespace tui
