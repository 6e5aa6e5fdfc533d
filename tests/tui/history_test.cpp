// Histories: the store alone, and the button that recalls entries into its
// input line.

#include "tui/history.h"

#include <gtest/gtest.h>

#include "tests/tui/dialog_fixture.h"
#include "tui/button.h"
#include "tui/history_window.h"
#include "tui/input_line.h"

namespace tui::test {
namespace {

// Index 0 of the result is the newest entry, since store.entry() counts from there; an id without
// entries gives an empty list.
std::vector<std::string> entries(const HistoryStore& store, std::uint16_t id) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < store.count(id); ++i) out.push_back(store.entry(id, i));
  return out;
}

TEST(HistoryStore, KeepsEntriesNewestFirstPerId) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::uint16_t, const char*>> adds;
    std::vector<std::string> id100;
  };
  const Case cases[] = {
      {"newest first", {{100, "a"}, {100, "b"}}, {"b", "a"}},
      {"again moves to the front", {{100, "a"}, {100, "b"}, {100, "a"}}, {"a", "b"}},
      {"empty texts are not kept", {{100, ""}, {100, "a"}, {100, ""}}, {"a"}},
      {"ids are separate", {{0, "x"}, {100, "a"}, {0, "y"}}, {"a"}},
      {"the oldest go beyond the capacity",
       {{100, "1"}, {100, "2"}, {100, "3"}, {100, "4"}},
       {"4", "3", "2"}},
  };
  for (const Case& c : cases) {
    // A new store of capacity 3 for each case, so no entry carries over. Adding "1" to "4" in turn
    // drops "1" and leaves "4", "3", "2".
    HistoryStore store(3);
    for (auto [id, text] : c.adds) store.add(id, text);
    EXPECT_EQ(entries(store, 100), c.id100) << c.what;
  }
  // Reading past the end gives an empty text, not an error: id 7 was never used, and id 0 holds
  // one entry, so index 1 is just beyond it.
  HistoryStore store;
  EXPECT_EQ(store.count(7), 0u);
  EXPECT_EQ(store.entry(7, 0), "");
  store.add(0, "x");
  EXPECT_EQ(store.entry(0, 1), "");
}

// The store is a member of the fixture, so it can be read after the dialog has run; the history
// gets the same store and id 100.
struct HistoryDialog : DialogFixture {
  HistoryStore store;
  TInputLine* line = nullptr;
  THistory* history = nullptr;
  TView* other = nullptr;
  // The line at columns 2 to 21 of row 2, its button at 22 to 24.
  HistoryDialog() {
    line = add(new TInputLine(TRect(2, 2, 22, 3), 40));
    history = add(new THistory(TRect(22, 2, 25, 3), line, 100, store));
    other = add(new TView(TRect(2, 11, 3, 12)));
    other->options |= ofSelectable;
    store.add(100, "first");
    store.add(100, "second");
    open();
    line->Select();
    // "current" is so far only in the line, the store holding "second" and "first". Its appearance
    // under id 100 therefore proves that something recorded it.
    line->SetText("current");
  }
};

TEST(History, DrawsItsButton) {
  HistoryDialog d;
  EXPECT_EQ(d.text(22, 2, 3), "▐↓▌");
  // Dialog palette entries 23 (sides) and 22 (arrow).
  EXPECT_EQ(d.colors(22, 2, 3), (std::vector<std::uint8_t>{0x72, 0x20, 0x72}));
}

TEST(History, RecallPutsTheChosenEntryInTheLine) {
  struct Case {
    const char* what;
    std::function<void(HistoryDialog&)> open;
    std::vector<std::uint16_t> keys;
    const char* text;
  };
  auto click = [](HistoryDialog& d) { d.click(TPoint{23, 2}); };
  auto down = [](HistoryDialog& d) { d.keys({kbDown}); };
  // Opening the list first records the line's text, so the list reads "current", "second", "first"
  // with the focus on index 1. Enter alone thus gives "second", Down then Enter "first", and Up
  // then Enter "current".
  const Case cases[] = {
      {"the entry before the line's own is focused", click, {kbEnter}, "second"},
      {"Down in the list", click, {kbDown, kbEnter}, "first"},
      {"Down in the line opens the list", down, {kbDown, kbEnter}, "first"},
      {"the newest is the line's own text", click, {kbUp, kbEnter}, "current"},
      {"Esc keeps the line", click, {kbDown, kbEsc}, "current"},
  };
  for (const Case& c : cases) {
    HistoryDialog d;
    c.open(d);
    for (std::uint16_t k : c.keys) d.terminal.pushKey(k);
    d.run();
    EXPECT_EQ(d.line->data(), c.text) << c.what;
    // A selection reaching the end of the text shows that the line is left selected after a choice
    // and after Esc alike, so that typing would replace it.
    EXPECT_EQ(d.line->selEnd(), d.line->data().size()) << c.what << ": selected";
    // Three views come from the fixture and one is the dialog's own; a list window left behind
    // would make five.
    EXPECT_EQ(d.dialog->subviews().size(), 4u) << c.what << ": the window is gone";
    // The same order holds for all cases: the recording comes from opening the list, and choosing
    // "first" does not move it to the front.
    EXPECT_EQ(entries(d.store, 100), (std::vector<std::string>{"current", "second", "first"}))
        << c.what;
  }
}

TEST(History, ListWindowBelowTheLine) {
  HistoryDialog d;
  std::vector<std::string> rows;
  d.click(TPoint{23, 2});
  // The probe is queued between the click and Esc, so it reads the screen while the list is open;
  // after run() the window is gone. It reads nine rows although the window has eight, and the
  // blank last one shows where the window ends.
  d.terminal.pushProbe([&] {
    for (int y = 1; y <= 9; ++y) rows.push_back(d.app.screen().text(1, y + 1, 22));
  });
  d.keys({kbEsc});
  d.run();
  // The scroll bar takes the frame's right column; the thumb stands for
  // the focused entry.
  EXPECT_EQ(rows, (std::vector<std::string>{
                      "╔═[■]════════════════╗",
                      "║ current            ▲",
                      "║ second             ▒",
                      "║ first              ▒",
                      "║                    ■",
                      "║                    ▒",
                      "║                    ▼",
                      "╚═◄▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒►═╝",
                      "                      ",
                  }));
}

TEST(History, DoubleClickChoosesAndAClickOutsideCancels) {
  {
    HistoryDialog d;
    d.click(TPoint{23, 2});
    // The window's frame is on row 1 of the dialog and its entries start on row 2, so row 4 is the
    // third entry, "first". The second click carries the double-click flag and makes the choice.
    d.click(TPoint{5, 4});
    d.click(TPoint{5, 4}, true);
    d.run();
    EXPECT_EQ(d.line->data(), "first");
  }
  {
    HistoryDialog d;
    d.click(TPoint{23, 2});
    // Moves the focus to "first" before the click outside, so that a window which took the focused
    // entry instead of cancelling would change the line.
    d.keys({kbDown});
    d.click(TPoint{40, 10});
    d.run();
    EXPECT_EQ(d.line->data(), "current");
    EXPECT_EQ(d.dialog->subviews().size(), 4u);
  }
}

TEST(History, RecordsOnReleasedFocusAndOnClosingButNotOnCancel) {
  {
    HistoryDialog d;
    // The broadcast names the view that lost the focus, and the history records only when that is
    // its own line. For the other view the count stays at the fixture's two.
    message(d.dialog, evBroadcast, cmReleasedFocus, d.other);
    EXPECT_EQ(d.store.count(100), 2u) << "another view's focus";
    message(d.dialog, evBroadcast, cmReleasedFocus, d.line);
    EXPECT_EQ(d.store.entry(100, 0), "current");
  }
  for (auto [command, recorded] : {std::pair{cmOK, true}, std::pair{cmCancel, false}}) {
    HistoryDialog d;
    auto* button = d.add(new TButton(TRect(30, 8, 40, 10), "Button", command, bfNormal));
    d.line->Select();
    button->Press();
    // Without a recording the newest entry is still "second", so comparing entry 0 with "current"
    // tells the two commands apart.
    EXPECT_EQ(d.store.entry(100, 0) == "current", recorded) << command;
  }
}

}  // namespace
}  // namespace tui::test
