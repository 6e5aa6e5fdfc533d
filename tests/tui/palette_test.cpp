// Colour indices resolve through the palettes of the view, its owners and
// the application.

#include <gtest/gtest.h>

#include "tests/tui/test_app.h"
#include "tui/dialog.h"
#include "tui/window.h"

namespace tui::test {
namespace {

// A view with the one-entry palette [19].
class InputColoured : public TView {
 public:
  using TView::TView;
  const TPalette* GetPalette() const override {
    static const TPalette palette = makePalette({19});
    return &palette;
  }
};

TEST(Palette, ResolvesThroughTheOwnerChain) {
  MemoryTerminal terminal(80, 25);
  TestApp app(terminal);
  auto* window = new TWindow(TRect(0, 0, 40, 10), "W", wnNoNumber);
  auto* plain = new TView(TRect(1, 1, 39, 9));
  window->Insert(plain);
  app.deskTop()->Insert(window);
  auto* dialog = new TDialog(TRect(0, 0, 30, 8), "D");
  auto* input = new InputColoured(TRect(2, 2, 20, 3));
  dialog->Insert(input);
  app.deskTop()->Insert(dialog);

  // A view without a palette takes the window's entries: 1 frame passive,
  // 3 frame icons of the blue window.
  EXPECT_EQ(plain->MapColor(1), applicationPalette()[8 - 1]);
  EXPECT_EQ(plain->MapColor(3), applicationPalette()[10 - 1]);
  // Entry 1 of [19] is the dialog's input line colour.
  EXPECT_EQ(input->MapColor(1), applicationPalette()[dialogPalette()[19 - 1] - 1]);
  EXPECT_EQ(input->MapColor(1), 0x1F);
  // Outside a palette, and index 0, give the error colour.
  EXPECT_EQ(input->MapColor(2), errorAttribute);
  EXPECT_EQ(plain->MapColor(0), errorAttribute);
  window->palette = wpGrayWindow;
  EXPECT_EQ(plain->MapColor(1), applicationPalette()[24 - 1]);
}

TEST(Palette, ADefaultViewFillsItselfWithColourOne) {
  MemoryTerminal terminal(80, 25);
  TestApp app(terminal);
  auto* window = new TWindow(TRect(0, 0, 20, 6), "W", wnNoNumber);
  window->Insert(new TView(TRect(1, 1, 19, 5)));
  app.deskTop()->Insert(window);
  std::vector<std::uint8_t> attrs;
  std::string text;
  terminal.pushProbe([&] {
    attrs = app.screen().attributes(2, 2, 3);
    text = app.screen().text(2, 2, 3);
  });
  app.Run();
  EXPECT_EQ(text, "   ");
  EXPECT_EQ(attrs, std::vector<std::uint8_t>(3, 0x17));
}

}  // namespace
}  // namespace tui::test
