/*
 * Implements the keys, closing commands and modal run of a dialog. Esc becomes a queued cmCancel
 * and so reaches the same EndModal branch as a button's command. execDialog surrounds the modal
 * loop with the data transfer: SetData before it, GetData after it, and destruction last.
 */
#include "tui/dialog.h"

#include <memory>

#include "tui/application.h"
#include "tui/desktop.h"

namespace tui {

TDialog::TDialog(const TRect& bounds, std::string_view title) : TWindow(bounds, title, wnNoNumber) {
  growMode = 0;
  flags = wfMove | wfClose;
}

const TPalette* TDialog::GetPalette() const { return &dialogPalette(); }

bool TDialog::Valid(std::uint16_t command) {
  // Cancelling skips the base class's check, so a field with unacceptable content cannot hold the
  // user in the dialog.
  return command == cmCancel || TWindow::Valid(command);
}

std::uint16_t TDialog::Execute() {
  const std::uint16_t result = TWindow::Execute();
  if (result != cmCancel) message(this, evBroadcast, cmRecordHistory, nullptr);
  return result;
}

void TDialog::HandleEvent(TEvent& event) {
  // The window and its controls see the key first; a control that uses Enter or Esc itself clears
  // the event, and no case below applies.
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
          // A dialog that is not modal leaves the command uncleared for others to handle.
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

std::uint16_t execDialog(TDialog* dialog, DataRecord* data) {
  TProgram* app = TProgram::application;
  if (app == nullptr) {
    // The caller has handed the dialog over, even when no application is there to show it.
    delete dialog;
    return cmCancel;
  }
  if (app->ValidView(dialog) == nullptr) return cmCancel;
  // Destroyed however the modal loop ends, an exception included.
  std::unique_ptr<TDialog, void (*)(TDialog*)> owned(dialog, [](TDialog* d) { destroy(d); });
  TGroup* on = app->deskTop() != nullptr ? static_cast<TGroup*>(app->deskTop()) : app;
  if (data != nullptr) dialog->SetData(*data);
  const std::uint16_t result = on->ExecView(dialog);
  // After cmCancel the caller's record keeps the values it had before.
  if (result != cmCancel && data != nullptr) dialog->GetData(*data);
  return result;
}

}  // namespace tui
