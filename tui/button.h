#pragma once

#include <string>
#include <string_view>

#include "tui/view.h"

namespace tui {

/// Button flags.
enum ButtonFlag : std::uint8_t {
  bfNormal = 0x00,
  bfDefault = 0x01,    ///< pressed by Enter in its dialog
  bfLeftJust = 0x02,   ///< title at the left instead of centred
  bfBroadcast = 0x04,  ///< sends its command as a broadcast to its owner
  bfGrabFocus = 0x08,  ///< takes the focus when clicked
};

/// A button with a one-line title and a shadow. Pressing it (click, Space
/// when focused, its hot letter, Enter for the default button) issues its
/// command, or with bfBroadcast broadcasts it to the owner with the button
/// as info pointer. It is disabled while its command is.
class TButton : public TView {
 public:
  TButton(const TRect& bounds, std::string_view title, std::uint16_t command, std::uint8_t flags);

  // Accessors.
  const std::string& title() const { return title_; }
  std::uint16_t command() const { return command_; }
  std::uint8_t flags() const { return flags_; }
  bool isDefault() const { return amDefault_; }

  // Mutators.
  void SetState(std::uint16_t aState, bool enable) override;

  // Inquiries.
  const TPalette* GetPalette() const override;

  // Methods.
  void Draw() override;
  /// Issues or broadcasts the command.
  virtual void Press();

  // Event handlers.
  void HandleEvent(TEvent& event) override;

 private:
  void DrawState(bool down);
  void MakeDefault(bool enable);

  std::string title_;
  std::uint16_t command_;
  std::uint8_t flags_;
  bool amDefault_;
  bool down_ = false;
};

}  // namespace tui
