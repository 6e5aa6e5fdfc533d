#pragma once

#include "tui/view.h"

namespace tui {

class TScrollBar;

/// A view onto a larger area of limit.x columns by limit.y rows, of which
/// it shows the part starting at delta. Linked scroll bars hold delta
/// (moving them scrolls the view; ScrollTo moves them); the wheel scrolls
/// three rows. Derived views draw their contents from delta.
///
/// Colours (window palette): 1 normal text (6), 2 selected text (7).
class TScroller : public TView {
 public:
  TScroller(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar);

  // Accessors.
  TPoint delta() const { return delta_; }
  TPoint limit() const { return limit_; }
  TScrollBar* hScrollBar() const { return hScrollBar_; }
  TScrollBar* vScrollBar() const { return vScrollBar_; }

  // Mutators.
  /// Scrolls so that (x, y) is the top left corner shown (kept inside the
  /// limit).
  void ScrollTo(int x, int y);
  /// Sets the size of the whole area.
  void SetLimit(int x, int y);
  void ChangeBounds(const TRect& bounds) override;

  // Inquiries.
  const TPalette* GetPalette() const override;

  // Methods.
  /// Takes delta from the scroll bars and redraws when it changed.
  virtual void ScrollDraw();

  // Event handlers.
  void HandleEvent(TEvent& event) override;

 private:
  TScrollBar* hScrollBar_;
  TScrollBar* vScrollBar_;
  TPoint delta_;
  TPoint limit_;
};

}  // namespace tui
