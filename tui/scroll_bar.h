#pragma once

#include "tui/view.h"

namespace tui {

class TWindow;

/// Which part of a scroll bar a point is on.
enum ScrollBarPart : int {
  sbLeftArrow = 0,
  sbRightArrow = 1,
  sbPageLeft = 2,
  sbPageRight = 3,
  sbUpArrow = 4,
  sbDownArrow = 5,
  sbPageUp = 6,
  sbPageDown = 7,
  sbIndicator = 8,
  sbNowhere = -1,
};

/// A vertical (one column wide) or horizontal scroll bar holding a value
/// between minVal and maxVal. Arrows step by arStep (repeating on
/// evMouseAuto while the button is held), the page areas by pgStep, the
/// thumb can be dragged; the wheel steps by three arrow steps. Every
/// change of the value is broadcast to the owner as cmScrollBarChanged, a
/// click as cmScrollBarClicked, both with the bar as info pointer.
///
/// The bar takes keys only when told, by setting ofPostProcess (then, as
/// the focused view leaves them: Up/Down, PgUp/PgDn, Ctrl-PgUp/Ctrl-PgDn
/// for a vertical bar; Left/Right, Ctrl-Left/Ctrl-Right, Home/End for a
/// horizontal one).
///
/// Colours (window or dialog palette): 1 page area (4), 2 arrows (5),
/// 3 thumb (5).
class TScrollBar : public TView {
 public:
  explicit TScrollBar(const TRect& bounds);

  // Accessors.
  int value() const { return value_; }
  int minVal() const { return minVal_; }
  int maxVal() const { return maxVal_; }
  int pgStep() const { return pgStep_; }
  int arStep() const { return arStep_; }
  bool vertical() const { return size().x == 1; }

  // Mutators.
  /// Sets everything at once; the value is kept in [min, max] (max is
  /// raised to min when below it). Broadcasts cmScrollBarChanged when the
  /// value changed.
  void SetParams(int value, int min, int max, int pgStep, int arStep);
  void SetValue(int value);
  void SetRange(int min, int max);
  void SetStep(int pgStep, int arStep);

  // Inquiries.
  const TPalette* GetPalette() const override;
  /// The part under a point in the bar's own coordinates.
  ScrollBarPart PartAt(TPoint local) const;
  /// Position of the thumb along the bar (1 to length - 2).
  int GetPos() const;

  // Methods.
  void Draw() override;
  /// Called after a change of the value: broadcasts cmScrollBarChanged.
  virtual void ScrollDraw();
  /// The change of value a part stands for.
  virtual int ScrollStep(ScrollBarPart part) const;

  // Event handlers.
  void HandleEvent(TEvent& event) override;

 private:
  int Length() const { return vertical() ? size().y : size().x; }
  void DrawPos(int pos);

  int value_ = 0;
  int minVal_ = 0;
  int maxVal_ = 0;
  int pgStep_ = 1;
  int arStep_ = 1;
  // Where the thumb is drawn while it is dragged (0: at the value).
  int dragPos_ = 0;
};

/// Inserts a scroll bar along the right border (vertical) or the bottom
/// border (horizontal) of the window, as windows with scrolling contents
/// have them, and returns it. handleKeyboard sets ofPostProcess.
TScrollBar* insertStandardScrollBar(TWindow& window, bool vertical, bool handleKeyboard);

}  // namespace tui
