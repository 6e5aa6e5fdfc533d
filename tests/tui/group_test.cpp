// Focus within groups: the broadcasts that tell the views of a change of
// focus, and the active state of the views of the active window.

#include "tui/group.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tui/test_app.h"
#include "tui/window.h"

namespace tui::test {
namespace {

// A view that logs the focus broadcasts it hears, naming the view they are about.
class FocusListener : public TView {
 public:
  FocusListener(const TRect& bounds, std::vector<std::string>& log) : TView(bounds), log_(log) {
    eventMask |= evBroadcast;
  }
  void HandleEvent(TEvent& event) override {
    TView::HandleEvent(event);
    if (event.what != evBroadcast) return;
    const char* kind = event.message.command == cmReceivedFocus   ? "received "
                       : event.message.command == cmReleasedFocus ? "released "
                                                                  : nullptr;
    if (kind == nullptr) return;
    auto* view = static_cast<TView*>(event.message.infoPtr);
    log_.push_back(kind + (view == first     ? std::string("first")
                           : view == second  ? std::string("second")
                           : view == owner() ? std::string("window")
                                             : std::string("other")));
  }
  TView* first = nullptr;
  TView* second = nullptr;

 private:
  std::vector<std::string>& log_;
};

TEST(Focus, AChangeOfFocusIsBroadcastToTheOwnersViews) {
  MemoryTerminal terminal(80, 25);
  TestApp app(terminal);
  std::vector<std::string> log;
  auto* window = new TWindow(TRect(0, 0, 40, 10), "W", 1);
  auto* listener = new FocusListener(TRect(1, 8, 39, 9), log);
  window->Insert(listener);
  listener->first = new TView(TRect(1, 1, 20, 2));
  listener->second = new TView(TRect(1, 3, 20, 4));
  for (TView* v : {listener->first, listener->second}) {
    v->options |= ofSelectable;
    window->Insert(v);
  }
  app.deskTop()->Insert(window);
  // The window's focus, told to the desktop's views, and the first view's.
  EXPECT_EQ(log, (std::vector<std::string>{"received window", "received first"}));
  log.clear();
  terminal.pushKey(kbTab);
  app.Run();
  EXPECT_EQ(log, (std::vector<std::string>{"released first", "received second"}));
}

TEST(Focus, TheViewsOfTheActiveWindowAreActive) {
  MemoryTerminal terminal(80, 25);
  TestApp app(terminal);
  auto makeWindow = [&](short number) {
    auto* w = new TWindow(TRect(number, number, 40 + number, 10 + number), "W", number);
    w->Insert(new TView(TRect(1, 1, 20, 2)));
    return w;
  };
  TWindow* one = makeWindow(1);
  app.deskTop()->Insert(one);
  auto* late = new TView(TRect(1, 3, 20, 4));  // inserted while the window is active
  one->Insert(late);
  EXPECT_TRUE(one->GetState(sfActive));
  for (TView* v : one->subviews()) EXPECT_TRUE(v->GetState(sfActive));
  TWindow* two = makeWindow(2);
  app.deskTop()->Insert(two);
  EXPECT_FALSE(one->GetState(sfActive));
  for (TView* v : one->subviews()) EXPECT_FALSE(v->GetState(sfActive));
  for (TView* v : two->subviews()) EXPECT_TRUE(v->GetState(sfActive));
  EXPECT_FALSE(app.deskTop()->background()->GetState(sfActive));
}

}  // namespace
}  // namespace tui::test
