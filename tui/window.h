#pragma once

#include <string>
#include <string_view>

#include "tui/group.h"

namespace tui {

class TFrame;

/// What a window allows.
enum WindowFlag : std::uint8_t {
  wfMove = 0x01,
  wfGrow = 0x02,
  wfClose = 0x04,
  wfZoom = 0x08,
};

/// The colour sets of windows.
enum WindowPaletteKind : std::uint8_t { wpBlueWindow, wpCyanWindow, wpGrayWindow };

/// Number of a window that shows none.
constexpr short wnNoNumber = 0;

/// A framed, movable group on the desktop with a title and a number
/// (1 to 9 are shown and selected with Alt-1 to Alt-9).
class TWindow : public TGroup {
 public:
  TWindow(const TRect& bounds, std::string_view title, short number);

  // Accessors.
  const std::string& title() const { return title_; }
  /// The title as the frame shows it, at most maxSize columns.
  virtual std::string GetTitle(int maxSize) const;
  short number() const { return number_; }
  TFrame* frame() const { return frame_; }
  /// True when the window fills its owner.
  bool isZoomed() const;

  // Mutators.
  void SetTitle(std::string_view title);
  void SetState(std::uint16_t aState, bool enable) override;
  /// As a view does, then moved back into its owner when the owner became
  /// too small for it.
  void CalcBounds(TRect& bounds, TPoint delta) override;

  // Inquiries.
  void SizeLimits(TPoint& min, TPoint& max) override;
  const TPalette* GetPalette() const override;

  // Methods.
  /// Draws the subviews; those that were placed inside the frame are kept
  /// inside it, so that a window cut by a small terminal keeps its border.
  void Draw() override;
  /// Closes the window when it agrees (Valid(cmClose)): removes and destroys it.
  virtual void Close();
  /// Fills the owner, or goes back to the bounds it had before.
  virtual void Zoom();

  // Event handlers.
  void HandleEvent(TEvent& event) override;

  // Settings that whoever creates the view changes directly.
  std::uint8_t flags = wfMove | wfGrow | wfClose | wfZoom;
  TRect zoomRect;
  WindowPaletteKind palette = wpBlueWindow;

 protected:
  /// Smallest size a window can take.
  static constexpr TPoint minWinSize{16, 6};

 private:
  std::string title_;
  short number_;
  TFrame* frame_ = nullptr;
};

}  // namespace tui
