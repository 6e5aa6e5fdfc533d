#pragma once

#include <string_view>

#include "tui/static_text.h"

namespace tui {

/// The one-line caption of a control. Its hot letter (Alt with the letter,
/// or the plain letter when the focused view does not want it) and a click
/// on it give the focus to the linked control; it is shown highlighted while
/// that control has the focus. The text is drawn from column 1.
///
/// Colours (indices of the dialog's palette through its own): 1 normal
/// text (7), 2 text while the link is focused (8), 3 and 4 the hot letter
/// in those looks (9).
class TLabel : public TStaticText {
 public:
  /// link may be nullptr (a caption that focuses nothing). The link must
  /// live as long as the label, as it does when both are in one dialog.
  TLabel(const TRect& bounds, std::string_view text, TView* link);

  // Accessors.
  TView* link() const { return link_; }

  // Inquiries.
  const TPalette* GetPalette() const override;

  // Methods.
  void Draw() override;

  // Event handlers.
  void HandleEvent(TEvent& event) override;

 private:
  void FocusLink(TEvent& event);

  TView* link_;
};

}  // namespace tui
