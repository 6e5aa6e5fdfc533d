#pragma once

#include <string>
#include <vector>

#include "tui/menu.h"
#include "tui/view.h"

namespace tui {

/// The status line on the bottom line: entries such as "~F2~ Sauver" that
/// issue their command when clicked or when their key is pressed, from
/// anywhere and also inside modal loops, while the command is enabled.
/// Disabled entries are dimmed and their keys used up without effect. An entry with an empty text shows nothing
/// and only binds its key.
class TStatusLine : public TView {
 public:
  TStatusLine(const TRect& bounds, std::vector<TStatusDef> defs);

  // Accessors.
  /// The entries for the help context of the focused view.
  const std::vector<TStatusItem>& items() const;

  // Inquiries.
  /// The hint shown after the entries for a help context; none here.
  virtual std::string hint(std::uint16_t helpCtx);
  const TPalette* GetPalette() const override;
  /// The entry under the screen position, or -1.
  int ItemAt(TPoint global) const;

  // Methods.
  void Draw() override;

  // Event handlers.
  void HandleEvent(TEvent& event) override;

 private:
  std::uint16_t focusedHelpCtx() const;

  std::vector<TStatusDef> defs_;
  int pressed_ = -1;
};

}  // namespace tui
