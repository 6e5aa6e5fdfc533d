// Labels: the hot letter and a click focus the link; the label is
// highlighted while the link has the focus.

#include "tui/label.h"

#include <gtest/gtest.h>

#include "tests/tui/dialog_fixture.h"

namespace tui::test {
namespace {

// Dialog palette entries 7 to 9 in the application palette.
constexpr std::uint8_t labelNormal = 0x70;
constexpr std::uint8_t labelLight = 0x7F;
constexpr std::uint8_t labelHot = 0x7E;

// The first view gets the focus before the dialog opens, so each test starts with the label's link
// unfocused and the label in its normal colours.
struct LabelDialog : DialogFixture {
  TView* first = nullptr;
  TView* second = nullptr;
  TLabel* label = nullptr;

  LabelDialog() {
    first = add(new TView(TRect(2, 2, 12, 3)));
    first->options |= ofSelectable;
    second = add(new TView(TRect(2, 5, 12, 6)));
    second->options |= ofSelectable;
    label = add(new TLabel(TRect(2, 4, 12, 5), "~N~om", second));
    first->Select();
    open();
  }
};

TEST(Label, HotLetterAndClickFocusTheLink) {
  struct Case {
    const char* how;
    std::function<void(LabelDialog&)> act;
    bool focused;
  };
  // A plain letter gets through to the label only because the focused view, a bare TView, leaves
  // it unused. The last two cases show that the letter must match and that Ctrl does not stand in
  // for Alt.
  const Case cases[] = {
      {"Alt-N", [](LabelDialog& d) { d.keys({altCode(U'n')}); }, true},
      {"plain n, unused by the focused view", [](LabelDialog& d) { d.type(U"n"); }, true},
      {"click",
       [](LabelDialog& d) {
         d.click(TPoint{4, 4});
       },
       true},
      {"other letter", [](LabelDialog& d) { d.type(U"x"); }, false},
      {"Ctrl-N", [](LabelDialog& d) { d.keys({ctrlCode(U'n')}); }, false},
  };
  for (const Case& c : cases) {
    LabelDialog d;
    c.act(d);
    d.run();
    EXPECT_EQ(d.second->GetState(sfFocused), c.focused) << c.how;
  }
}

TEST(Label, DisabledLinkKeepsTheFocusWhereItIs) {
  LabelDialog d;
  d.second->SetState(sfDisabled, true);
  d.keys({altCode(U'n')});
  d.run();
  // Checks the view that had the focus, not just the disabled one, so that a focus lost altogether
  // fails too.
  EXPECT_TRUE(d.first->GetState(sfFocused));
}

TEST(Label, HighlightedWhileTheLinkHasTheFocus) {
  LabelDialog d;
  // The tildes mark the hot letter and are not drawn, and a blank comes first. The three columns
  // compared below are thus the blank, the hot "N" and the "o".
  EXPECT_EQ(d.text(2, 4, 6), " Nom  ");
  EXPECT_EQ(d.colors(2, 4, 3), (std::vector<std::uint8_t>{labelNormal, labelHot, labelNormal}));
  // Only the focus moves here; the label follows without a key or a click of its own. The hot
  // letter has the same colour in both states.
  d.second->Select();
  EXPECT_EQ(d.colors(2, 4, 3), (std::vector<std::uint8_t>{labelLight, labelHot, labelLight}));
  d.first->Select();
  EXPECT_EQ(d.colors(2, 4, 3), (std::vector<std::uint8_t>{labelNormal, labelHot, labelNormal}));
}

}  // namespace
}  // namespace tui::test
