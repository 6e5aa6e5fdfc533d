#pragma once

#include <vector>

#include "tui/group.h"

namespace tui {

/// The desktop's backdrop: the whole area filled with one character.
class TBackground : public TView {
 public:
  TBackground(const TRect& bounds, char32_t pattern);

  const TPalette* GetPalette() const override;
  void Draw() override;

 private:
  char32_t pattern_;
};

/// Cells for n tiled windows in area, in the order the windows take them:
/// column by column, top to bottom. The columns are as many as the square
/// root of n rounded up; when n does not fill every column, the leftmost
/// columns hold one window less.
std::vector<TRect> tileRects(const TRect& area, int n);
/// Bounds for n cascaded windows, from the back-most to the front-most:
/// window k starts k columns and k rows in and ends at area's corner.
std::vector<TRect> cascadeRects(const TRect& area, int n);

/// The area between the menu bar and the status line where the windows
/// live. F6 (cmNext) sends the front window to the back, Shift-F6 (cmPrev)
/// brings the back-most to the front.
class TDesktop : public TGroup {
 public:
  explicit TDesktop(const TRect& bounds);

  // Accessors.
  TBackground* background() const { return background_; }
  /// The visible ofTileable windows, from front to back.
  std::vector<TView*> TileableViews() const;

  // Methods.
  /// Arranges the tileable windows side by side in r.
  void Tile(const TRect& r);
  /// Arranges the tileable windows overlapping in r, each one step further
  /// in than the one behind it.
  void Cascade(const TRect& r);

  // Event handlers.
  void HandleEvent(TEvent& event) override;

 private:
  TBackground* background_ = nullptr;
};

}  // namespace tui
