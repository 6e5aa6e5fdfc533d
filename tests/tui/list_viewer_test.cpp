// List viewers and list boxes: drawing, keyboard and mouse navigation,
// selection, wheel, linked scroll bars, data.

#include "tui/list_viewer.h"

#include <gtest/gtest.h>

#include "tests/tui/dialog_fixture.h"
#include "tui/list_box.h"
#include "tui/scroll_bar.h"

namespace tui::test {
namespace {

// Dialog palette entries 26 to 29 in the application palette.
constexpr std::uint8_t normalColor = 0x30;
constexpr std::uint8_t focusedColor = 0x2F;
constexpr std::uint8_t dividerColor = 0x31;

// The names count from 0, so the digit in a name is the item's index; a count of 0 gives an empty
// list.
std::vector<std::string> numbered(int count) {
  std::vector<std::string> items;
  for (int i = 0; i < count; ++i) items.push_back("item" + std::to_string(i));
  return items;
}

// Answers cmListItemSelected and counts it, when told to.
class Chooser : public TView {
 public:
  // Assigns the mask instead of adding to it, so broadcasts are the only events this view asks
  // for.
  Chooser() : TView(TRect(40, 1, 41, 2)) { eventMask = evBroadcast; }
  void HandleEvent(TEvent& event) override {
    if (answer && event.what == evBroadcast && event.message.command == cmListItemSelected) {
      ++chosen;
      // Clearing the broadcast is the answer: it tells the list that its item was taken, and the
      // list then consumes the Enter that caused it.
      ClearEvent(event);
    }
  }
  bool answer = true;
  int chosen = 0;
};

// A list with its scroll bar and a view that answers its selections. The bar is made before the
// list because the list's constructor takes it.
struct ListDialog : DialogFixture {
  Chooser* chooser = nullptr;
  TScrollBar* bar = nullptr;
  TListBox* list = nullptr;
  // A list at columns 2 to 21, rows 2 to 5 of the dialog, with a bar at 22.
  ListDialog(int columns, int count, int width = 20, int height = 4) {
    chooser = add(new Chooser);
    bar = add(new TScrollBar(TRect(2 + width, 2, 3 + width, 2 + height)));
    list = add(new TListBox(TRect(2, 2, 2 + width, 2 + height), columns, bar));
    list->NewList(numbered(count));
    open();
  }
  // Hands the keys straight to the list, without the event queue, so their effect can be checked
  // at once and no other view can take them first.
  void press(std::initializer_list<std::uint16_t> codes) {
    for (std::uint16_t c : codes) {
      TEvent e = makeKeyEvent(c);
      list->HandleEvent(e);
    }
  }
};

TEST(ListViewer, DrawsOneColumnWithTheFocusedItem) {
  ListDialog d(1, 3, 10, 4);
  d.press({kbDown});
  EXPECT_EQ(d.text(2, 2, 10), " item0    ");
  EXPECT_EQ(d.text(2, 3, 10), " item1    ");
  // Three items in four rows: the last row is drawn blank.
  EXPECT_EQ(d.text(2, 5, 10), "          ");
  EXPECT_EQ(d.colors(2, 2, 1), (std::vector<std::uint8_t>{normalColor}));
  EXPECT_EQ(d.colors(2, 3, 1), (std::vector<std::uint8_t>{focusedColor}));
}

TEST(ListViewer, DrawsColumnsWithDividers) {
  // Five items in three rows fill the first column from top to bottom before the second begins, so
  // item3 stands beside item0 and the last cell is empty.
  ListDialog d(2, 5, 20, 3);
  EXPECT_EQ(d.text(2, 2, 20), " item0    │ item3   ");
  EXPECT_EQ(d.text(2, 3, 20), " item1    │ item4   ");
  EXPECT_EQ(d.text(2, 4, 20), " item2    │         ");
  // The divider is the eleventh cell of the row, and the list begins at column 2.
  EXPECT_EQ(d.colors(12, 2, 1), (std::vector<std::uint8_t>{dividerColor}));
}

TEST(ListViewer, KeyboardNavigation) {
  struct Case {
    const char* what;
    int columns;
    std::vector<std::uint16_t> keys;
    int focused;
    int top;
  };
  // Ten items; four rows in one column, or three rows in two columns.
  const Case cases[] = {
      {"Down", 1, {kbDown, kbDown}, 2, 0},
      {"Down past the last row scrolls", 1, {kbDown, kbDown, kbDown, kbDown, kbDown}, 5, 2},
      {"Up at the top stays", 1, {kbUp}, 0, 0},
      {"PgDn moves a page", 1, {kbPgDn}, 4, 1},
      {"PgUp comes back", 1, {kbPgDn, kbPgDn, kbPgUp}, 4, 4},
      {"End is the last shown", 1, {kbEnd}, 3, 0},
      {"Ctrl-PgDn is the last item", 1, {kbCtrlPgDn}, 9, 6},
      {"Ctrl-PgUp is the first item", 1, {kbCtrlPgDn, kbCtrlPgUp}, 0, 0},
      {"Home is the first shown", 1, {kbCtrlPgDn, kbHome}, 6, 6},
      {"Down at the end stays", 1, {kbCtrlPgDn, kbDown}, 9, 6},
      {"Right moves a column", 2, {kbRight}, 3, 0},
      {"Right past the columns scrolls a column", 2, {kbRight, kbRight}, 6, 3},
      {"Right at the end stays on the last", 2, {kbRight, kbRight, kbRight, kbRight}, 9, 6},
      {"Left comes back", 2, {kbRight, kbRight, kbLeft, kbLeft}, 0, 0},
      {"Left and Right do nothing in one column", 1, {kbRight}, 0, 0},
  };
  for (const Case& c : cases) {
    ListDialog d(c.columns, 10, 20, c.columns == 1 ? 4 : 3);
    for (std::uint16_t k : c.keys) d.press({k});
    EXPECT_EQ(d.list->focused(), c.focused) << c.what;
    EXPECT_EQ(d.list->topItem(), c.top) << c.what;
    // The bar shows the focused item, not the first one in view.
    EXPECT_EQ(d.bar->value(), c.focused) << c.what;
  }
}

TEST(ListViewer, SpaceAndEnterSelect) {
  ListDialog d(1, 5);
  d.press({kbDown});
  TEvent space = makeCharEvent(U' ');
  d.list->HandleEvent(space);
  EXPECT_EQ(d.chooser->chosen, 1);
  TEvent enter = makeKeyEvent(kbEnter);
  d.list->HandleEvent(enter);
  EXPECT_EQ(d.chooser->chosen, 2);
  // The chooser cleared the broadcast, so the list consumed the key.
  EXPECT_EQ(enter.what, evNothing);
  d.chooser->answer = false;
  TEvent unanswered = makeKeyEvent(kbEnter);
  d.list->HandleEvent(unanswered);
  EXPECT_EQ(unanswered.what, evKeyDown) << "left to the default button";
}

TEST(ListViewer, MouseFocusesDragsAndDoubleClickSelects) {
  ListDialog d(1, 10);
  // The list starts on row 2, so row 4 is item 2. A single click focuses it and chooses nothing;
  // the double click after it chooses.
  d.click(TPoint{5, 4});
  d.run();
  EXPECT_EQ(d.list->focused(), 2);
  EXPECT_EQ(d.chooser->chosen, 0);
  d.click(TPoint{5, 4}, true);
  d.run();
  EXPECT_EQ(d.chooser->chosen, 1);
  // The press on row 2 focuses item 0 and the move to row 5 item 3. Row 7 is below the list, where
  // each repeat goes one item further, to 4 and 5, and the top follows to 2.
  d.mouse(evMouseDown, TPoint{5, 2});
  d.mouse(evMouseMove, TPoint{5, 5});
  d.mouse(evMouseAuto, TPoint{5, 7});
  d.mouse(evMouseAuto, TPoint{5, 7});
  d.mouse(evMouseUp, TPoint{5, 7});
  d.run();
  EXPECT_EQ(d.list->focused(), 5) << "dragged below the list: two repeats scroll two items";
  EXPECT_EQ(d.list->topItem(), 2);
  ListDialog few(1, 2);
  // Row 5 would be item 3, but the list has only two.
  few.click(TPoint{5, 5});
  few.run();
  EXPECT_EQ(few.list->focused(), 0) << "a click below the items changes nothing";
}

TEST(ListViewer, WheelMovesThreeItems) {
  ListDialog d(1, 10);
  // Events pushed to the terminal carry screen positions, so the point in the dialog is converted
  // first.
  TEvent wheel = makeMouseEvent(evMouseWheel, d.dialog->MakeGlobal(TPoint{5, 3}));
  // A positive wheel moves down. Two steps lead from 0 to 6 and the step back to 3.
  wheel.mouse.wheel = 1;
  d.terminal.push(wheel);
  d.terminal.push(wheel);
  wheel.mouse.wheel = -1;
  d.terminal.push(wheel);
  d.run();
  EXPECT_EQ(d.list->focused(), 3);
}

TEST(ListViewer, LinkedScrollBarMovesTheFocusAndSelectsTheList) {
  ListDialog d(1, 10);
  auto* other = d.add(new TView(TRect(30, 8, 31, 9)));
  other->options |= ofSelectable;
  // Takes the focus off the list, so that the click on the bar has to bring it back.
  other->Select();
  d.bar->SetParams(0, 0, 9, 3, 1);
  d.click(TPoint{22, 5});  // the bar's down arrow
  d.run();
  EXPECT_EQ(d.list->focused(), 1);
  EXPECT_TRUE(d.list->GetState(sfFocused));
  EXPECT_EQ(d.bar->maxVal(), 9);
}

TEST(ListBox, DataInAndOut) {
  ListDialog d(1, 0);
  DataRecord record{ListBoxData{{"a", "b", "c"}, 2}};
  d.dialog->SetData(record);
  EXPECT_EQ(d.list->range(), 3);
  EXPECT_EQ(d.list->focused(), 2);
  // The bar's maximum is the last index, one less than the number of items.
  EXPECT_EQ(d.bar->maxVal(), 2);
  d.press({kbUp});
  DataRecord out;
  d.dialog->GetData(out);
  // Only the list adds a value to the record; the chooser and the bar add none.
  ASSERT_EQ(out.size(), 1u);
  const auto& data = std::get<ListBoxData>(out[0]);
  EXPECT_EQ(data.items, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(data.selection, 1);

  // A value of another type changes nothing in either direction: the list keeps its three items
  // and the record its text.
  DataRecord wrong{std::string("x")};
  d.list->SetData(wrong, 0);
  d.list->GetData(wrong, 0);
  EXPECT_EQ(d.list->range(), 3);
  EXPECT_EQ(std::get<std::string>(wrong[0]), "x");
  // Selection 7 in a list of one item is brought back to the last index, 0.
  DataRecord outside{ListBoxData{{"only"}, 7}};
  d.list->SetData(outside, 0);
  EXPECT_EQ(d.list->focused(), 0) << "a selection outside the list is clamped";
}

TEST(ListBox, EmptyListIgnoresKeys) {
  ListDialog d(1, 0);
  d.press({kbDown, kbCtrlPgDn, kbEnd});
  // The focus stays at 0 although there is no item 0, so this value alone does not mean that an
  // item exists.
  EXPECT_EQ(d.list->focused(), 0);
  EXPECT_EQ(d.chooser->chosen, 0);
  EXPECT_EQ(d.text(2, 2, 6), "      ");
}

}  // namespace
}  // namespace tui::test
