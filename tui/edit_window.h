#pragma once

#include <string>

#include "tui/window.h"

namespace tui {

class TFileEditor;

/// A window holding a file editor, with two scroll bars and the indicator
/// on its frame (shown while the window is active). Its title is the full
/// file name, "Untitled" for a text without a name and "Clipboard" for the
/// clipboard's window, which closing only hides.
class TEditWindow : public TWindow {
 public:
  TEditWindow(const TRect& bounds, const std::string& fileName, short number);

  // Accessors.
  TFileEditor* editor() const { return editor_; }
  std::string GetTitle(int maxSize) const override;

  // Inquiries.
  void SizeLimits(TPoint& min, TPoint& max) override;

  // Methods.
  void Close() override;

  // Event handlers.
  void HandleEvent(TEvent& event) override;

 private:
  TFileEditor* editor_ = nullptr;
};

}  // namespace tui
