// Type-ahead search in sorted list boxes.

#include "tui/sorted_list_box.h"

#include <gtest/gtest.h>

#include "tests/tui/dialog_fixture.h"
#include "tui/label.h"

namespace tui::test {
namespace {

// The list holds the focus at the start, and the label's hot letter x leads to a second selectable
// view, so a test can tell a key used by the search from one that moves the focus.
struct SortedDialog : DialogFixture {
  TSortedListBox* list = nullptr;
  TLabel* label = nullptr;
  TView* other = nullptr;
  SortedDialog() {
    list = add(new TSortedListBox(TRect(2, 2, 22, 8), 1, nullptr));
    list->NewList({"alpha", "beta", "bravo", "brown", "charlie", "Delta", "été"});
    other = add(new TView(TRect(30, 2, 31, 3)));
    other->options |= ofSelectable;
    label = add(new TLabel(TRect(30, 4, 40, 5), "~X~ray", other));
    open();
    list->Select();
  }
};

TEST(SortedListBox, TypeAheadFindsTheFirstItemWithThePrefix) {
  struct Case {
    const char* what;
    std::vector<TEvent> keys;
    int focused;
    const char* search;
  };
  auto typed = [](std::u32string_view text) {
    std::vector<TEvent> out;
    for (char32_t c : text) out.push_back(makeCharEvent(c));
    return out;
  };
  auto with = [](std::vector<TEvent> a, TEvent e) {
    a.push_back(e);
    return a;
  };
  // After "bro", Backspace leaves the focus on item 3 although "br" first matches item 2; a
  // following "a" searches for "bra" and goes to 2. Down empties the search, so the next "a" finds
  // item 0, not "bra".
  const Case cases[] = {
      {"one letter", typed(U"b"), 1, "b"},
      {"two letters", typed(U"br"), 2, "br"},
      {"three letters", typed(U"bro"), 3, "bro"},
      {"a letter that matches nothing is dropped", typed(U"bx"), 1, "b"},
      {"case does not matter", typed(U"d"), 5, "d"},
      {"upper case typed", typed(U"BR"), 2, "BR"},
      {"non-ASCII letters", typed(U"É"), 6, "É"},
      {"Backspace shortens the search, the focus stays", with(typed(U"bro"), makeKeyEvent(kbBack)),
       3, "br"},
      {"after Backspace the search goes on from the shorter text",
       with(with(typed(U"bro"), makeKeyEvent(kbBack)), makeCharEvent(U'a')), 2, "bra"},
      {"another move starts a new search", with(typed(U"br"), makeKeyEvent(kbDown)), 3, ""},
      {"a new search after a move",
       with(with(typed(U"br"), makeKeyEvent(kbDown)), makeCharEvent(U'a')), 0, "a"},
  };
  for (const Case& c : cases) {
    SortedDialog d;
    // Each event is copied because HandleEvent takes it by non-const reference, while the case
    // table is const.
    for (TEvent e : c.keys) d.list->HandleEvent(e);
    EXPECT_EQ(d.list->focused(), c.focused) << c.what;
    EXPECT_EQ(d.list->searchText(), c.search) << c.what;
  }
}

TEST(SortedListBox, CursorStandsAfterTheMatchedPart) {
  SortedDialog d;
  d.type(U"br");
  d.run();
  // Item 2 is on row 4 of the dialog; its text starts at column 3.
  EXPECT_EQ(d.cursor(), (TPoint{5, 4}));
}

// The list drops x as a failed search letter, yet must still use it up, or the label would move
// the focus to the other view.
TEST(SortedListBox, LettersThatFindNothingDoNotReachHotLetters) {
  SortedDialog d;
  d.type(U"x");
  d.run();
  EXPECT_TRUE(d.list->GetState(sfFocused));
  d.keys({altCode(U'x')});
  d.run();
  EXPECT_TRUE(d.other->GetState(sfFocused)) << "Alt still reaches them";
}

// The final "c" proves the reset: added to a kept "br" it would match nothing and leave the focus
// on item 2 instead of 4.
TEST(SortedListBox, LosingTheFocusEndsTheSearch) {
  SortedDialog d;
  d.type(U"br");
  d.run();
  d.other->Select();
  d.list->Select();
  EXPECT_EQ(d.list->searchText(), "");
  d.type(U"c");
  d.run();
  EXPECT_EQ(d.list->focused(), 4);
}

// Were "b" kept, typing "c" would search for "bc", find nothing and stay on item 0.
TEST(SortedListBox, NewListStartsANewSearch) {
  SortedDialog d;
  d.type(U"b");
  d.run();
  d.list->NewList({"bz", "ca"});
  EXPECT_EQ(d.list->searchText(), "");
  EXPECT_EQ(d.list->focused(), 0);
  d.type(U"c");
  d.run();
  EXPECT_EQ(d.list->focused(), 1);
}

}  // namespace
}  // namespace tui::test
