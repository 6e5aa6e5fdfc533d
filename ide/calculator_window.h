#pragma once

#include <cstdint>

#include "ide/calculator_state.h"
#include "tui/dialog.h"
#include "tui/view.h"

namespace quarnel {

/// The command of the calculator's buttons. It travels only as a broadcast
/// inside a calculator window, so sharing its number with the command that
/// opens a source does no harm.
constexpr std::uint16_t cmCalcButton = 100;

/// The calculator's one-line display: it holds the focus of its window,
/// takes every key and every button broadcast, and draws the state.
class CalculatorDisplay : public tui::TView {
 public:
  explicit CalculatorDisplay(const tui::TRect& bounds);

  // Accessors.
  const CalculatorState& state() const { return state_; }

  // Inquiries.
  const tui::TPalette* GetPalette() const override;

  // Methods.
  /// Hands one key to the state and shows the result.
  void calcKey(char32_t key);
  void Draw() override;

  // Event handlers.
  void HandleEvent(tui::TEvent& event) override;

 private:
  CalculatorState state_;
};

/// A modeless four-function calculator: twenty buttons and a display.
class CalculatorWindow : public tui::TDialog {
 public:
  CalculatorWindow();

  // Accessors.
  CalculatorDisplay* display() const { return display_; }

 private:
  CalculatorDisplay* display_ = nullptr;
};

}  // namespace quarnel
