#pragma once

#include "tui/window.h"

namespace tui {

/// A grey window that can be moved and closed but not resized or zoomed.
/// Esc issues cmCancel, Enter presses the default button; run modally it
/// ends on cmOK, cmCancel, cmYes and cmNo.
class TDialog : public TWindow {
 public:
  TDialog(const TRect& bounds, std::string_view title);

  const TPalette* GetPalette() const override;
  bool Valid(std::uint16_t command) override;
  /// The modal loop; a dialog that ends with a command other than cmCancel
  /// tells its history buttons to record their lines (cmRecordHistory).
  std::uint16_t Execute() override;
  void HandleEvent(TEvent& event) override;
};

}  // namespace tui
