#include "ide/transfer_window.h"

#include <utility>

#include "tui/commands.h"
#include "tui/keys.h"

namespace quarnel::ide {

TransferView::TransferView(const tui::TRect& bounds, std::string objectName,
                           const ObjectTransfer& transfer)
    : TView(bounds), objectName_(std::move(objectName)), transfer_(transfer) {
  growMode = tui::gfGrowHiX | tui::gfGrowHiY;
  options |= tui::ofFramed;
}

void TransferView::Draw() {
  TView::Draw();
  WriteStr(1, 1, "Envoi de " + objectName_, 3);
  WriteStr(1, 2,
           "Octets envoyés : " + std::to_string(transfer_.sent()) + " / " +
               std::to_string(transfer_.total()),
           3);
  WriteStr(1, 3, transfer_.cancelRequested() ? "Annulation..." : "Echap : annuler", 3);
}

TransferWindow::TransferWindow(std::string objectName, ObjectTransfer& transfer)
    : TWindow(tui::TRect(20, 16, 60, 22), "Transfert...", tui::wnNoNumber), transfer_(transfer) {
  tui::TRect inside = GetExtent();
  inside.Grow(-1, -1);
  view_ = new TransferView(inside, std::move(objectName), transfer);
  Insert(view_);
}

void TransferWindow::GetEvent(tui::TEvent& event) {
  // The program's loop wakes at least ten times a second without input.
  TWindow::GetEvent(event);
  if (transfer_.sent() != shownBytes_ || transfer_.cancelRequested() != shownCancel_) {
    shownBytes_ = transfer_.sent();
    shownCancel_ = transfer_.cancelRequested();
    view_->DrawView();
  }
  if (transfer_.finished()) EndModal(tui::cmOK);
}

void TransferWindow::HandleEvent(tui::TEvent& event) {
  const bool escape = event.what == tui::evKeyDown && event.keyDown.keyCode == tui::kbEsc;
  const bool close = event.what == tui::evCommand && (event.message.command == tui::cmClose ||
                                                      event.message.command == tui::cmCancel);
  if (escape || close) {
    transfer_.cancel();
    view_->DrawView();
    ClearEvent(event);
    return;
  }
  TWindow::HandleEvent(event);
}

}  // namespace quarnel::ide
