#pragma once

#include "tui/view.h"

namespace tui {

/// The border of a window: title, close icon, zoom icon, window number and
/// resize corner. Clicking an icon issues cmClose or cmZoom; dragging the
/// top line moves the window, dragging the corner resizes it.
class TFrame : public TView {
 public:
  explicit TFrame(const TRect& bounds);

  void Draw() override;
  const TPalette* GetPalette() const override;
  void HandleEvent(TEvent& event) override;

 private:
  /// Follows the mouse on an icon until release; true when released on it.
  bool TrackIcon(TEvent& event, int left);
};

}  // namespace tui
