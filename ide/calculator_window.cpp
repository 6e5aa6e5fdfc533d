#include "ide/calculator_window.h"

#include <string_view>

#include "tui/button.h"
#include "tui/text.h"

namespace quarnel {
namespace {

// The buttons' titles in grid order, four to a row. "←" is the left arrow of
// the original character set, "±" its plus-minus sign.
constexpr std::string_view buttonTitles[20] = {
    "C", "←", "%", "±",  //
    "7", "8", "9", "/",  //
    "4", "5", "6", "*",  //
    "1", "2", "3", "-",  //
    "0", ".", "=", "+",  //
};

}  // namespace

CalculatorDisplay::CalculatorDisplay(const tui::TRect& bounds) : TView(bounds) {
  options |= tui::ofSelectable;
  eventMask = tui::evKeyDown | tui::evBroadcast;
}

const tui::TPalette* CalculatorDisplay::GetPalette() const {
  // The colour of an input line's text in the dialog's palette.
  static const tui::TPalette palette = tui::makePalette({19});
  return &palette;
}

void CalculatorDisplay::calcKey(char32_t key) {
  state_.calcKey(key);
  DrawView();
}

void CalculatorDisplay::Draw() {
  tui::TDrawBuffer line(size().x);
  line.MoveStr(0, state_.displayText(size().x), MapColor(1));
  WriteLine(0, 0, size().x, 1, line);
}

void CalculatorDisplay::HandleEvent(tui::TEvent& event) {
  TView::HandleEvent(event);
  if (event.what == tui::evKeyDown) {
    calcKey(event.keyDown.charCode);  // 0 for keys without a character: ignored
    ClearEvent(event);
  } else if (event.what == tui::evBroadcast && event.message.command == cmCalcButton) {
    const auto* button = static_cast<const tui::TButton*>(event.message.infoPtr);
    const std::u32string title = tui::decodeUtf8(button->title());
    if (!title.empty()) calcKey(title[0]);
    ClearEvent(event);
  }
}

CalculatorWindow::CalculatorWindow() : TDialog(tui::TRect(5, 3, 29, 18), "Calculator") {
  options |= tui::ofFirstClick;
  for (int i = 0; i < 20; ++i) {
    const int column = i % 4;
    const int row = i / 4;
    auto* button =
        new tui::TButton(tui::TRect(5 * column + 2, 2 * row + 4, 5 * column + 7, 2 * row + 6),
                         buttonTitles[i], cmCalcButton, tui::bfBroadcast);
    button->options &= static_cast<std::uint16_t>(~tui::ofSelectable);
    Insert(button);
  }
  display_ = new CalculatorDisplay(tui::TRect(3, 2, 21, 3));
  Insert(display_);
}

}  // namespace quarnel
