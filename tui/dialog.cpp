#include "tui/dialog.h"

namespace tui {

TDialog::TDialog(const TRect& bounds, std::string_view title) : TWindow(bounds, title, wnNoNumber) {
  growMode = 0;
  flags = wfMove | wfClose;
}

const TPalette* TDialog::GetPalette() const { return &dialogPalette(); }

bool TDialog::Valid(std::uint16_t command) {
  return command == cmCancel || TWindow::Valid(command);
}

void TDialog::HandleEvent(TEvent& event) {
  TWindow::HandleEvent(event);
  switch (event.what) {
    case evKeyDown:
      if (event.keyDown.keyCode == kbEsc) {
        ClearEvent(event);
        PutEvent(makeMessageEvent(evCommand, cmCancel));
      } else if (event.keyDown.keyCode == kbEnter) {
        ClearEvent(event);
        message(this, evBroadcast, cmDefault, nullptr);
      }
      break;
    case evCommand:
      switch (event.message.command) {
        case cmOK:
        case cmCancel:
        case cmYes:
        case cmNo:
          if (GetState(sfModal)) {
            EndModal(event.message.command);
            ClearEvent(event);
          }
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

}  // namespace tui
