#pragma once

#include <string>

#include "ide/object_transfer.h"
#include "tui/view.h"
#include "tui/window.h"

namespace quarnel::ide {

/// The interior of a transfer window: what is sent, the bytes the
/// calculator has acknowledged, and how to stop.
class TransferView : public tui::TView {
 public:
  TransferView(const tui::TRect& bounds, std::string objectName, const ObjectTransfer& transfer);

  void Draw() override;

 private:
  std::string objectName_;
  const ObjectTransfer& transfer_;
};

/// The window shown while an object goes to the calculator, in the place
/// and the style of the progress window. It runs modally while the
/// transfer's thread works: between events it shows the bytes sent, Esc
/// (or its close box) cancels, and it ends by itself when the transfer has
/// ended.
class TransferWindow : public tui::TWindow {
 public:
  TransferWindow(std::string objectName, ObjectTransfer& transfer);

  void GetEvent(tui::TEvent& event) override;
  void HandleEvent(tui::TEvent& event) override;

 private:
  ObjectTransfer& transfer_;
  TransferView* view_ = nullptr;
  std::uint64_t shownBytes_ = ~std::uint64_t{0};
  bool shownCancel_ = false;
};

}  // namespace quarnel::ide
