#pragma once

#include "tui/view.h"

namespace tui {

/// The position of an editor's cursor on the bottom line of its window
/// (" line:column ", the colon at column 8), with "☼" at the left while the
/// text is modified. The numbers are always shown whole: the view widens
/// when they need more than its width. Drawn in the frame's colours: a double line while the
/// window is still, a single line while it is dragged.
class TIndicator : public TView {
 public:
  explicit TIndicator(const TRect& bounds);

  // Accessors.
  TPoint location() const { return location_; }
  bool modified() const { return modified_; }

  // Mutators.
  /// Location counts from 0; the indicator shows it from 1.
  void SetValue(TPoint location, bool modified);
  void SetState(std::uint16_t aState, bool enable) override;

  // Inquiries.
  const TPalette* GetPalette() const override;

  // Methods.
  void Draw() override;

 private:
  TPoint location_;
  bool modified_ = false;
  int minWidth_;  ///< the width it was made with, kept while the numbers fit
};

}  // namespace tui
