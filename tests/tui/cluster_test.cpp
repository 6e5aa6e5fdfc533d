// Check boxes and radio buttons: toggling by keys and mouse, moving,
// drawing, disabled items, data.

#include "tui/cluster.h"

#include <gtest/gtest.h>

#include "tests/tui/dialog_fixture.h"
#include "tui/check_boxes.h"
#include "tui/radio_buttons.h"

namespace tui::test {
namespace {

// Dialog palette entries 16 to 18 and 31 in the application palette.
constexpr std::uint8_t normalColor = 0x30;
constexpr std::uint8_t selectedColor = 0x3F;
constexpr std::uint8_t hotColor = 0x3E;
constexpr std::uint8_t disabledColor = 0x38;

// The tildes enclose each item's hot letter, so a, b, g, d and e are the keys that reach the
// items.
const std::vector<std::string> items{"~A~lpha", "~B~eta", "~G~amma", "~D~elta", "~E~psilon"};

// The type parameter lets the same layout serve check boxes and radio buttons. The second
// selectable view gives the focus somewhere else to be; after opening, the cluster has it, which
// the drawing test relies on without calling Select.
template <typename Cluster>
struct ClusterDialog : DialogFixture {
  Cluster* cluster = nullptr;
  TView* other = nullptr;
  // Two rows: Alpha and Beta in the first column, Gamma and Delta in the
  // second (column 11: the widest item plus six), Epsilon in the third
  // (column 22).
  ClusterDialog() {
    other = add(new TView(TRect(2, 8, 3, 9)));
    other->options |= ofSelectable;
    cluster = add(new Cluster(TRect(2, 2, 40, 4), items));
    open();
  }
};

using Keys = std::vector<TEvent>;
Keys keyList(std::initializer_list<std::uint16_t> codes) {
  Keys out;
  for (std::uint16_t c : codes) out.push_back(makeKeyEvent(c));
  return out;
}
// Takes the left list by value, so it can be extended and returned; cases use it to mix key codes
// with typed characters.
Keys operator+(Keys a, const Keys& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
Keys typed(std::u32string_view text) {
  Keys out;
  for (char32_t c : text) out.push_back(makeCharEvent(c));
  return out;
}

TEST(CheckBoxes, DrawsBoxesInColumns) {
  ClusterDialog<TCheckBoxes> d;
  // Bit i stands for item i, so 0b00101 checks Alpha (bit 0) and Gamma (bit 2).
  d.cluster->SetValue(0b00101);
  EXPECT_EQ(d.text(2, 2, 38), " [X] Alpha  [X] Gamma  [ ] Epsilon    ");
  EXPECT_EQ(d.text(2, 3, 38), " [ ] Beta   [ ] Delta                 ");
  EXPECT_EQ(d.colors(2, 2, 7),
            (std::vector<std::uint8_t>{selectedColor, selectedColor, selectedColor, selectedColor,
                                       selectedColor, hotColor, selectedColor}))
      << "the current item of the focused cluster";
  EXPECT_EQ(d.colors(2, 3, 7),
            (std::vector<std::uint8_t>{normalColor, normalColor, normalColor, normalColor,
                                       normalColor, hotColor, normalColor}));
  // The mark sits two cells into an item, after the blank and the bracket: 2 + 2 = 4.
  EXPECT_EQ(d.cursor(), (TPoint{4, 2}));
}

TEST(CheckBoxes, KeysToggleAndMove) {
  struct Case {
    const char* what;
    Keys keys;
    std::uint32_t value;
    int sel;
  };
  // With two rows to a column, Right adds two to the index: 0, 2, 4. A third Right runs off the
  // first row and lands on 1, the start of the second. Left from 0 wraps to 3, because the second
  // row ends at Delta.
  const Case cases[] = {
      {"Space toggles the current box", typed(U" "), 0b00001, 0},
      {"Space twice", typed(U"  "), 0, 0},
      {"Down then Space", keyList({kbDown}) + typed(U" "), 0b00010, 1},
      {"Up wraps to the last", keyList({kbUp}) + typed(U" "), 0b10000, 4},
      {"Right moves a column", keyList({kbRight, kbRight}), 0, 4},
      {"Right past the last column goes to the next row", keyList({kbRight, kbRight, kbRight}), 0,
       1},
      {"Left from the first goes to the row above's last column", keyList({kbLeft}), 0, 3},
      {"a hot letter toggles its box", typed(U"g"), 0b00100, 2},
      {"Alt with the hot letter", keyList({altCode(U'd')}), 0b01000, 3},
      {"hot letters in any case", typed(U"E"), 0b10000, 4},
      {"other letters do nothing", typed(U"z"), 0, 0},
  };
  for (const Case& c : cases) {
    // A new dialog for each case, so that no boxes or position carry over.
    ClusterDialog<TCheckBoxes> d;
    d.cluster->Select();
    for (TEvent e : c.keys) d.terminal.push(e);
    d.run();
    EXPECT_EQ(d.cluster->value(), c.value) << c.what;
    EXPECT_EQ(d.cluster->sel(), c.sel) << c.what;
  }
}

TEST(Cluster, HotLettersReachAnUnfocusedCluster) {
  ClusterDialog<TCheckBoxes> d;
  d.other->Select();
  // The focused view has no use for the letter, so the cluster gets it, toggles Beta and takes the
  // focus.
  d.type(U"b");
  d.run();
  EXPECT_EQ(d.cluster->value(), 0b00010u) << "plain letter the focused view leaves";
  EXPECT_TRUE(d.cluster->GetState(sfFocused));
  d.other->Select();
  d.keys({kbDown, kbDown});
  d.run();
  EXPECT_EQ(d.cluster->sel(), 1) << "arrows only while focused";
}

TEST(RadioButtons, ExactlyOneIsPressed) {
  // For radio buttons the value is the index of the pressed item, not a bit mask: two Downs from
  // Alpha give 2, and Up from Alpha wraps to 4.
  struct Case {
    const char* what;
    Keys keys;
    std::uint32_t value;
  };
  const Case cases[] = {
      {"arrows press what they move to", keyList({kbDown, kbDown}), 2},
      {"Space keeps the current one", keyList({kbDown}) + typed(U" "), 1},
      {"a hot letter", typed(U"e"), 4},
      {"Up wraps", keyList({kbUp}), 4},
  };
  for (const Case& c : cases) {
    ClusterDialog<TRadioButtons> d;
    d.cluster->Select();
    for (TEvent e : c.keys) d.terminal.push(e);
    d.run();
    EXPECT_EQ(d.cluster->value(), c.value) << c.what;
  }
  ClusterDialog<TRadioButtons> d;
  // Presses Delta alone; in check boxes the value 3 would mean Alpha and Beta.
  d.cluster->SetValue(3);
  EXPECT_EQ(d.text(2, 2, 38), " ( ) Alpha  ( ) Gamma  ( ) Epsilon    ");
  EXPECT_EQ(d.text(2, 3, 38), " ( ) Beta   (•) Delta                 ");
}

TEST(Cluster, MousePressesTheItemReleasedOn) {
  ClusterDialog<TCheckBoxes> d;
  d.other->Select();
  // The cluster starts at (2, 2), so this is its column 14, row 1: second column, second row,
  // index 1 * 2 + 1 = 3.
  d.click(TPoint{16, 3});  // Delta
  d.run();
  EXPECT_EQ(d.cluster->value(), 0b01000u);
  EXPECT_EQ(d.cluster->sel(), 3);
  EXPECT_TRUE(d.cluster->GetState(sfFocused));
  // Pressed on Alpha and released on Beta, so neither may change.
  d.mouse(evMouseDown, TPoint{4, 2});
  d.mouse(evMouseMove, TPoint{4, 3});
  d.mouse(evMouseUp, TPoint{4, 3});
  d.run();
  EXPECT_EQ(d.cluster->value(), 0b01000u) << "released on another item: nothing";
  d.click(TPoint{39, 3});
  d.run();
  EXPECT_EQ(d.cluster->value(), 0b01000u) << "no item there";
}

TEST(Cluster, DisabledItemsAreSkippedAndDimmed) {
  ClusterDialog<TRadioButtons> d;
  d.cluster->Select();
  // The mask has one bit per item here too, so 0b00010 disables Beta. Down must then go from Alpha
  // straight to Gamma, and the letter b must leave the value at 2.
  d.cluster->SetButtonState(0b00010, false);
  d.keys({kbDown});
  d.type(U"b");
  d.run();
  EXPECT_EQ(d.cluster->value(), 2u);
  EXPECT_EQ(d.colors(3, 3, 1), (std::vector<std::uint8_t>{disabledColor}));
  // With all five items disabled there is nothing to stand on, so the cluster stops being
  // selectable.
  d.cluster->SetButtonState(0b11111, false);
  EXPECT_EQ(d.cluster->options & ofSelectable, 0);
}

TEST(Cluster, DataInAndOut) {
  ClusterDialog<TRadioButtons> d;
  // The explicit type picks the alternative that std::get reads back below.
  DataRecord record{std::uint32_t{3}};
  d.dialog->SetData(record);
  EXPECT_EQ(d.cluster->value(), 3u);
  EXPECT_EQ(d.cluster->sel(), 3);
  d.cluster->Select();
  d.keys({kbDown});
  d.run();
  DataRecord out;
  d.dialog->GetData(out);
  // One entry only: the plain view in the dialog adds nothing to the record.
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(std::get<std::uint32_t>(out[0]), 4u);
  // An entry of the wrong type is ignored both ways: the cluster keeps its 4 and the record keeps
  // its string.
  DataRecord wrong{std::string("x")};
  d.cluster->SetData(wrong, 0);
  d.cluster->GetData(wrong, 0);
  EXPECT_EQ(d.cluster->value(), 4u);
  EXPECT_EQ(std::get<std::string>(wrong[0]), "x");
}

}  // namespace
}  // namespace tui::test
