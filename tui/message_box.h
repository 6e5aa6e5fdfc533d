#pragma once

#include <cstdint>
#include <string_view>

#include "tui/geometry.h"

namespace tui {

/// Message box options: one kind (it gives the title) plus the buttons.
enum MessageBoxFlag : std::uint16_t {
  mfWarning = 0x0000,
  mfError = 0x0001,
  mfInformation = 0x0002,
  mfConfirmation = 0x0003,
  mfYesButton = 0x0100,
  mfNoButton = 0x0200,
  mfOKButton = 0x0400,
  mfCancelButton = 0x0800,
  mfYesNoCancel = mfYesButton | mfNoButton | mfCancelButton,
  mfOKCancel = mfOKButton | mfCancelButton,
};

/// Shows the text in a modal box of the default size (40 by 9) centred over
/// the desktop, and returns the command of the button that closed it
/// (cmCancel for Esc or a box that could not be shown). A box that asks
/// (mfConfirmation with mfYesNoCancel, or mfYesButton and mfNoButton)
/// returns cmYes, cmNo or cmCancel; "Y" and "N" answer it as well.
std::uint16_t MessageBox(std::string_view text, std::uint16_t options);

/// Shows the text in a modal box with the given bounds in screen
/// coordinates. The box is titled "Warning", "Error", "Information" or
/// "Confirm" after its kind; the text, broken as static text, fills
/// (3, 2) to (width - 2, height - 3); the buttons, 10 columns wide with
/// 2 between them, are centred on rows height - 3 and height - 2 ("~Y~es",
/// "~N~o", "O~K~", "Cancel" in that order, the first one the default).
std::uint16_t MessageBoxRect(const TRect& bounds, std::string_view text, std::uint16_t options);

}  // namespace tui
