// Scroll bars: drawing, the parts under the mouse, repeat, thumb drag,
// keyboard when told, and what the owner hears.

#include "tui/scroll_bar.h"

#include <gtest/gtest.h>

#include "tests/tui/dialog_fixture.h"

namespace tui::test {
namespace {

// Records the scroll bar broadcasts the dialog passes on.
class Listener : public TView {
 public:
  explicit Listener(std::vector<std::string>& log) : TView(TRect(1, 1, 2, 2)), log_(log) {
    // Selectable, so that the dialog has a view to focus besides the bar; with the mask below,
    // keys are left for others.
    options |= ofSelectable;
    eventMask = evBroadcast;
  }
  void HandleEvent(TEvent& event) override {
    if (event.what != evBroadcast) return;
    // The pointer is cast for every broadcast but followed only for cmScrollBarChanged, since
    // other broadcasts need not carry a scroll bar.
    auto* bar = static_cast<TScrollBar*>(event.message.infoPtr);
    if (event.message.command == cmScrollBarChanged)
      log_.push_back("changed " + std::to_string(bar->value()));
    if (event.message.command == cmScrollBarClicked) log_.push_back("clicked");
  }

 private:
  std::vector<std::string>& log_;
};

struct BarDialog : DialogFixture {
  std::vector<std::string> log;
  TScrollBar* bar = nullptr;
  // A vertical bar of ten rows at column 20, rows 1 to 10.
  explicit BarDialog(int value = 10) {
    add(new Listener(log));
    bar = add(new TScrollBar(TRect(20, 1, 21, 11)));
    // Value, minimum, maximum, page step and arrow step: from 10, a page leads to 5 or 15 and an
    // arrow to 9 or 11.
    bar->SetParams(value, 0, 20, 5, 1);
    open();
    // Drops whatever the setup broadcast, so that a test sees only what it causes itself.
    log.clear();
  }
  std::string column() {
    std::string out;
    for (int y = 1; y < 11; ++y) out += text(20, y, 1);
    return out;
  }
};

TEST(ScrollBar, DrawsArrowsPageAndThumb) {
  // The thumb moves over positions 1 to 8 between the arrows, rounded to the nearest: value 10 is
  // 10 * 7 / 20 = 3.5 steps, rounded to 4, so position 5; value 3 is 1.05 steps, so position 2.
  const std::pair<int, const char*> cases[] = {
      {0, "▲■▒▒▒▒▒▒▒▼"}, {10, "▲▒▒▒▒■▒▒▒▼"}, {20, "▲▒▒▒▒▒▒▒■▼"}, {3, "▲▒■▒▒▒▒▒▒▼"}};
  for (auto [value, shown] : cases) {
    BarDialog d(value);
    EXPECT_EQ(d.column(), shown) << value;
  }
  DialogFixture d;
  auto* bar = d.add(new TScrollBar(TRect(2, 3, 9, 4)));
  bar->SetParams(0, 0, 0, 1, 1);
  d.open();
  EXPECT_EQ(d.text(2, 3, 7), "◄▒▒▒▒▒►") << "nothing to scroll: no thumb";
  bar->SetRange(0, 4);
  bar->SetValue(4);
  EXPECT_EQ(d.text(2, 3, 7), "◄▒▒▒▒■►");
  // Dialog palette entries 4 and 5.
  EXPECT_EQ(d.colors(2, 3, 2), (std::vector<std::uint8_t>{0x13, 0x13}));
}

TEST(ScrollBar, MouseOnEachPart) {
  struct Case {
    const char* what;
    int row;
    int repeats;
    int value;
  };
  // The thumb of value 10 is on row 6 of the dialog (position 5 of the bar).
  const Case cases[] = {
      {"up arrow", 1, 0, 9},          {"down arrow", 10, 0, 11},
      {"page above", 3, 0, 5},        {"page below", 8, 0, 15},
      {"down arrow held", 10, 3, 14}, {"up arrow held to the end", 1, 15, 0},
      {"page held", 8, 1, 20},        {"thumb clicked, not moved", 6, 0, 10},
  };
  for (const Case& c : cases) {
    BarDialog d;
    d.mouse(evMouseDown, TPoint{20, c.row});
    for (int i = 0; i < c.repeats; ++i) d.mouse(evMouseAuto, TPoint{20, c.row});
    d.mouse(evMouseUp, TPoint{20, c.row});
    d.run();
    EXPECT_EQ(d.bar->value(), c.value) << c.what;
  }
}

TEST(ScrollBar, RepeatStopsWhenTheMouseLeavesThePart) {
  BarDialog d;
  d.mouse(evMouseDown, TPoint{20, 10});
  d.mouse(evMouseAuto, TPoint{20, 10});
  // Off the bar, this repeat adds nothing: the press and the first repeat make 12.
  d.mouse(evMouseAuto, TPoint{30, 10});
  d.mouse(evMouseUp, TPoint{30, 10});
  d.run();
  EXPECT_EQ(d.bar->value(), 12);
}

TEST(ScrollBar, DraggingTheThumb) {
  BarDialog d;
  d.mouse(evMouseDown, TPoint{20, 6});
  d.mouse(evMouseMove, TPoint{20, 8});
  // Queued between the two moves, so it sees the thumb in mid-drag. It reads screen rows, and the
  // desktop starts at row 1: dialog row 8 is screen row 9.
  d.terminal.pushProbe(
      [&] { EXPECT_EQ(d.app.screen().text(20, 9, 1), "■") << "drawn where it is dragged"; });
  d.mouse(evMouseMove, TPoint{20, 9});
  d.mouse(evMouseUp, TPoint{20, 9});
  d.run();
  EXPECT_EQ(d.bar->value(), 20);
  // The stop at row 8 leaves no entry: the change is broadcast once, with the final value.
  EXPECT_EQ(d.log, (std::vector<std::string>{"clicked", "changed 20"}));
  d.mouse(evMouseDown, TPoint{20, 9});
  d.mouse(evMouseMove, TPoint{20, 2});
  // Row 2 alone would mean value 0, but moving 20 columns away from the bar before the release
  // gives up the drag.
  d.mouse(evMouseMove, TPoint{40, 2});
  d.mouse(evMouseUp, TPoint{40, 2});
  d.run();
  EXPECT_EQ(d.bar->value(), 20) << "released far away: no change";
}

TEST(ScrollBar, BroadcastsClicksAndChanges) {
  BarDialog d;
  d.click(TPoint{20, 10});
  d.run();
  EXPECT_EQ(d.log, (std::vector<std::string>{"clicked", "changed 11"}));
  d.log.clear();
  // SetValue broadcasts directly, with no event loop run in between.
  d.bar->SetValue(11);
  d.bar->SetValue(99);
  EXPECT_EQ(d.log, (std::vector<std::string>{"changed 20"}))
      << "no change, no broadcast; values are clamped";
}

TEST(ScrollBar, KeyboardOnlyWhenTold) {
  struct Case {
    std::uint16_t key;
    bool vertical;
    int value;
  };
  // A bar answers only the keys of its own direction, so kbLeft leaves the vertical one at 10.
  const Case cases[] = {
      {kbDown, true, 11},       {kbUp, true, 9},       {kbPgDn, true, 15},   {kbPgUp, true, 5},
      {kbCtrlPgDn, true, 20},   {kbCtrlPgUp, true, 0}, {kbRight, false, 11}, {kbLeft, false, 9},
      {kbCtrlRight, false, 15}, {kbHome, false, 0},    {kbEnd, false, 20},   {kbLeft, true, 10},
  };
  for (const Case& c : cases) {
    for (bool told : {false, true}) {
      DialogFixture d;
      std::vector<std::string> log;
      d.add(new Listener(log));
      auto* bar = d.add(new TScrollBar(c.vertical ? TRect(20, 1, 21, 11) : TRect(2, 10, 20, 11)));
      bar->SetParams(10, 0, 20, 5, 1);
      // This option is the telling: the bar gets the keys that the focused view has left unused.
      if (told) bar->options |= ofPostProcess;
      d.open();
      d.keys({c.key});
      d.run();
      EXPECT_EQ(bar->value(), told ? c.value : 10) << c.key << (told ? " told" : " not told");
    }
  }
}

TEST(ScrollBar, WheelStepsThreeArrows) {
  BarDialog d;
  // Events pushed straight to the terminal need screen coordinates. Row 5 lies in the page area
  // above the thumb, where a click would give 5, so 13 shows that the wheel steps by arrows
  // wherever it is turned.
  TEvent wheel = makeMouseEvent(evMouseWheel, d.dialog->MakeGlobal(TPoint{20, 5}));
  wheel.mouse.wheel = 1;
  d.terminal.push(wheel);
  d.run();
  EXPECT_EQ(d.bar->value(), 13);
}

TEST(ScrollBar, StandardPlaceInAWindow) {
  DialogFixture d(TRect(0, 0, 30, 10));
  TScrollBar* v = insertStandardScrollBar(*d.dialog, true, true);
  TScrollBar* h = insertStandardScrollBar(*d.dialog, false, false);
  // The bars lie on the frame: the vertical one leaves out both corners, the horizontal one two
  // cells at each end. The last argument decides whether the bar gets ofPostProcess.
  EXPECT_EQ(v->GetBounds(), TRect(29, 1, 30, 9));
  EXPECT_EQ(h->GetBounds(), TRect(2, 9, 28, 10));
  EXPECT_NE(v->options & ofPostProcess, 0);
  EXPECT_EQ(h->options & ofPostProcess, 0);
}

}  // namespace
}  // namespace tui::test
