#pragma once

#include <string>

#include "tui/editor.h"
#include "tui/file_save.h"
#include "tui/file_writer.h"

namespace tui {

/// An editor of a file: loads it when made, saves it (F2) under its name
/// with a backup of the previous version, asks for a name first when it has
/// none, and asks before a modified text is closed. Questions and reports go
/// through EditorDialog.
class TFileEditor : public TEditor {
 public:
  /// Loads the file when the name is not empty; a file that cannot be read
  /// is reported (edReadError, or edOutOfMemory) and makes the editor
  /// invalid, so that the window is not opened.
  TFileEditor(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
              TIndicator* indicator, std::string fileName);

  // Accessors.
  const std::string& fileName() const { return fileName_; }

  // Mutators.
  /// Where saves go (the disk unless a test says otherwise).
  void SetWriter(FileWriter* writer) { writer_ = writer; }

  // Inquiries.
  /// cmValid: the file was loaded. cmClose and cmQuit: a modified text
  /// asks whether to save it first (Yes saves, No drops the changes, Cancel
  /// keeps the window); the clipboard never asks.
  bool Valid(std::uint16_t command) override;

  // Methods.
  /// Reads the file named fileName into the editor.
  bool LoadFile();
  /// Saves under the file's name, or asks for one (SaveAs) when it has none.
  bool Save();
  /// Asks for a name (edSaveAs) and saves under it. The clipboard forgets
  /// the name again afterwards.
  bool SaveAs();
  /// Writes the text under its name; reports edCreateError or edWriteError
  /// and stays modified when that fails. When the file was changed on disk
  /// since it was loaded or last saved here, asks first (edFileChanged):
  /// anything but Yes saves nothing.
  bool SaveFile();
  /// True when the text is unmodified and its file is still the one it was
  /// loaded from or last saved to: a save would write the same bytes again.
  bool SavedOnDisk() const;
  void UpdateCommands() override;

  // Event handlers.
  void HandleEvent(TEvent& event) override;

  /// The name a text saved last went under (for callers that save the
  /// clipboard, whose own name is forgotten at once).
  const std::string& lastSavedName() const { return lastSavedName_; }

 private:
  /// Notes the file as loaded or saved now, to tell a change by others later.
  void StampFile();

  std::string fileName_;
  std::string lastSavedName_;
  /// The file as this editor last read or wrote it, and under which name.
  FileStamp stamp_;
  std::string stampedName_;
  FileWriter* writer_ = nullptr;
};

}  // namespace tui
