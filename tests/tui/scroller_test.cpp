// Scrollers: delta follows the scroll bars and the wheel, within the limit.

#include "tui/scroller.h"

#include <gtest/gtest.h>

#include "tests/tui/dialog_fixture.h"
#include "tui/scroll_bar.h"

namespace tui::test {
namespace {

// Shows the row and column it starts at, as "row,col" on its first line.
class Sheet : public TScroller {
 public:
  using TScroller::TScroller;
  void Draw() override {
    std::string s = std::to_string(delta().y) + "," + std::to_string(delta().x);
    TDrawBuffer b(size().x);
    b.MoveChar(0, U' ', MapColor(1), size().x);
    b.MoveStr(0, s, MapColor(1));
    WriteLine(0, 0, size().x, 1, b);
  }
};

struct SheetDialog : DialogFixture {
  TScrollBar* h = nullptr;
  TScrollBar* v = nullptr;
  Sheet* sheet = nullptr;
  // The sheet is 10 by 5 at (2, 2); the whole area 30 by 20.
  SheetDialog() {
    h = add(new TScrollBar(TRect(2, 7, 12, 8)));
    v = add(new TScrollBar(TRect(12, 2, 13, 7)));
    sheet = add(new Sheet(TRect(2, 2, 12, 7), h, v));
    sheet->SetLimit(30, 20);
    open();
  }
};

TEST(Scroller, LimitSetsTheBars) {
  SheetDialog d;
  EXPECT_EQ(d.h->maxVal(), 20);
  EXPECT_EQ(d.v->maxVal(), 15);
  EXPECT_EQ(d.h->pgStep(), 9);
  EXPECT_EQ(d.v->pgStep(), 4);
}

TEST(Scroller, ScrollToMovesTheBarsWithinTheLimit) {
  const std::pair<TPoint, TPoint> cases[] = {
      {{3, 4}, {3, 4}}, {{-2, -1}, {0, 0}}, {{50, 50}, {20, 15}}};
  for (auto [to, expected] : cases) {
    SheetDialog d;
    d.sheet->ScrollTo(to.x, to.y);
    EXPECT_EQ(d.sheet->delta(), expected) << to.x << "," << to.y;
    EXPECT_EQ(d.h->value(), expected.x);
    EXPECT_EQ(d.v->value(), expected.y);
  }
}

TEST(Scroller, FollowsTheBarsAndTheWheel) {
  SheetDialog d;
  d.click(TPoint{12, 6});  // down arrow of the vertical bar
  d.click(TPoint{11, 7});  // right arrow of the horizontal bar
  d.run();
  EXPECT_EQ(d.sheet->delta(), (TPoint{1, 1}));
  EXPECT_EQ(d.text(2, 2, 10), "1,1       ");
  TEvent wheel = makeMouseEvent(evMouseWheel, d.dialog->MakeGlobal(TPoint{4, 4}));
  wheel.mouse.wheel = 1;
  d.terminal.push(wheel);
  d.run();
  EXPECT_EQ(d.sheet->delta(), (TPoint{1, 4}));
}

TEST(Scroller, WithoutBarsTheLimitHolds) {
  DialogFixture d;
  auto* sheet = d.add(new Sheet(TRect(2, 2, 12, 7), nullptr, nullptr));
  sheet->SetLimit(12, 6);
  d.open();
  sheet->ScrollTo(5, 5);
  EXPECT_EQ(sheet->delta(), (TPoint{2, 1}));
  sheet->SetLimit(5, 5);
  EXPECT_EQ(sheet->delta(), (TPoint{0, 0}));
  // Window palette entry 6 of a grey dialog: static text.
  EXPECT_EQ(d.colors(2, 2, 1), (std::vector<std::uint8_t>{0x70}));
}

}  // namespace
}  // namespace tui::test
