#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tui/directory_reader.h"
#include "tui/file_dialog_texts.h"
#include "tui/view.h"

namespace tui {

/// The two lines at the foot of the file dialog: the directory shown with
/// its wildcard, and the information line of the file list's focused entry
/// (follows cmFileFocused broadcasts; only that one entry is looked at on
/// disk).
class TFileInfoPane : public TView {
 public:
  TFileInfoPane(const TRect& bounds, const FileDialogTexts& texts);

  // Accessors.
  /// The information line shown, empty when no entry is focused.
  const std::string& infoLine() const { return infoLine_; }

  // Mutators.
  void SetDirectory(std::string_view directory, std::string_view wildcard);
  /// Describes the entry of the directory shown (nullptr: none).
  void ShowEntry(const DirectoryEntry* entry);

  // Inquiries.
  const TPalette* GetPalette() const override;

  // Methods.
  void Draw() override;

  // Event handlers.
  void HandleEvent(TEvent& event) override;

 private:
  const FileDialogTexts& texts_;
  std::string directory_;
  std::string wildcard_;
  std::string infoLine_;
};

}  // namespace tui
