#pragma once

#include <cstdint>

#include "tui/data_record.h"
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

/// Runs the dialog modally on the desktop (on the application when there is
/// none) and destroys it, however the modal loop ends: the dialog goes
/// through the application's ValidView, data (when given) is loaded into it
/// before and read back after unless the dialog was cancelled. Returns the
/// command that closed it, cmCancel when it could not be made.
std::uint16_t execDialog(TDialog* dialog, DataRecord* data);

}  // namespace tui
