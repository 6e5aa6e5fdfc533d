// The program's loop: when it repaints, what ends it, the Alt-number keys,
// mouse auto-repeat and wheel, the cursor, exceptions out of handlers and
// terminal resizes.

#include "tui/application.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/tui/test_app.h"
#include "tui/dialog.h"
#include "tui/message_box.h"
#include "tui/window.h"

namespace tui::test {
namespace {

using namespace std::chrono_literals;

// A clock that moves only when told to.
struct FakeClock {
  std::chrono::steady_clock::time_point now{};
  TProgram::Clock function() {
    return [this] { return now; };
  }
};

// A view that calls a function on every typed character and counts its draws.
class KeyView : public TView {
 public:
  KeyView(const TRect& bounds, std::function<void(char32_t)> onKey)
      : TView(bounds), onKey_(std::move(onKey)) {
    options |= ofSelectable;
  }
  void Draw() override {
    ++draws;
    WriteStr(0, 0, text, 1);
  }
  void HandleEvent(TEvent& event) override {
    TView::HandleEvent(event);
    if (event.what == evKeyDown && event.keyDown.charCode != 0) {
      onKey_(event.keyDown.charCode);
      ClearEvent(event);
    }
  }
  int draws = 0;
  std::string text;

 private:
  std::function<void(char32_t)> onKey_;
};

struct App {
  MemoryTerminal terminal{80, 25};
  TestApp app{terminal};
  FakeClock clock;
  App() { app.SetClock(clock.function()); }

  // A window over (0, 0)-(40, 10) of the desktop whose interior is a KeyView.
  KeyView* addKeyWindow(std::function<void(char32_t)> onKey, short number = 1) {
    auto* window = new TWindow(TRect(0, 0, 40, 10), "K", number);
    auto* view = new KeyView(TRect(1, 1, 39, 9), std::move(onKey));
    window->Insert(view);
    app.deskTop()->Insert(window);
    return view;
  }
};

TEST(Repaint, NeverInTheMiddleOfAHandler) {
  App a;
  KeyView* view = nullptr;
  std::vector<int> framesInHandler;
  view = a.addKeyWindow([&](char32_t) {
    framesInHandler.push_back(a.terminal.framesShown());
    view->text = "half";
    view->DrawView();
    a.clock.now += 100ms;  // long past the pacing interval
    view->text = "whole";
    view->DrawView();
    framesInHandler.push_back(a.terminal.framesShown());
  });
  a.terminal.pushChar(U'x');
  a.app.Run();
  ASSERT_EQ(framesInHandler.size(), 2u);
  EXPECT_EQ(framesInHandler[0], framesInHandler[1]);
  EXPECT_EQ(a.app.screen().text(1, 2, 6), "whole ");
}

TEST(Repaint, PastedInputIsHandledBeforeTheNextPaint) {
  App a;
  KeyView* view = nullptr;
  view = a.addKeyWindow([&](char32_t c) {
    view->text = std::string(1, static_cast<char>(c));
    view->DrawView();
    a.clock.now += 1ms;
  });
  int before = a.terminal.framesShown();
  for (int i = 0; i < 1000; ++i) a.terminal.pushChar(i == 999 ? U'z' : U'a');
  a.app.Run();
  EXPECT_EQ(a.terminal.framesShown() - before, 1);
  EXPECT_EQ(view->draws, 1);
  EXPECT_EQ(a.app.screen().text(1, 2, 2), "z ");
}

TEST(Repaint, LongWorkPaintsWhenItAsksAtMostEvery30ms) {
  App a;
  KeyView* view = nullptr;
  std::vector<int> frames;
  view = a.addKeyWindow([&](char32_t) {
    a.app.Redraw();  // the first state, at once
    int start = a.terminal.framesShown();
    for (int step = 1; step <= 10; ++step) {
      view->text = std::to_string(step);
      view->DrawView();
      a.clock.now += 10ms;
      a.app.PaintIfDue();
      frames.push_back(a.terminal.framesShown() - start);
    }
  });
  a.terminal.pushChar(U'x');
  a.app.Run();
  EXPECT_EQ(frames, (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 2, 3, 3}));
}

// An application that records the calls of its InputEnded hook.
class EndingApp : public TestApp {
 public:
  using TestApp::TestApp;
  void InputEnded() override {
    ++endings;
    exhaustedAtEnd = inputExhausted();
  }
  int endings = 0;
  bool exhaustedAtEnd = false;
};

TEST(InputEnd, TheHookRunsOnceAndEveryLoopEnds) {
  MemoryTerminal terminal(80, 25);
  EndingApp app(terminal);
  std::uint16_t boxResult = 0;
  int endingsInBox = -1;
  auto* window = new TWindow(TRect(0, 0, 40, 10), "K", 1);
  window->Insert(new KeyView(TRect(1, 1, 39, 9), [&](char32_t) {
    boxResult = MessageBox("question", mfConfirmation | mfOKButton);
    endingsInBox = app.endings;
  }));
  app.deskTop()->Insert(window);
  terminal.pushChar(U'x');  // opens the box; then the input ends
  app.Run();
  EXPECT_EQ(boxResult, cmCancel);
  EXPECT_EQ(endingsInBox, 1);  // the hook ran before the box's loop ended
  EXPECT_EQ(app.endings, 1);
  EXPECT_TRUE(app.exhaustedAtEnd);
}

TEST(AltNumber, UsedUpOnlyWhenAWindowWithThatNumberAnswers) {
  App a;
  std::vector<std::string> log;
  auto* first = new TWindow(TRect(0, 0, 40, 10), "One", 1);
  first->Insert(new Recorder(TRect(1, 1, 39, 9), "one", log, false));
  a.app.deskTop()->Insert(first);
  auto* second = new TWindow(TRect(5, 5, 45, 15), "Two", 2);
  auto* recorder = new Recorder(TRect(1, 1, 39, 9), "two", log, false);
  recorder->options |= ofSelectable;
  second->Insert(recorder);
  a.app.deskTop()->Insert(second);
  a.terminal.pushKey(kbAlt5);  // no window 5: the focused view gets the key
  a.terminal.pushKey(kbAlt1);  // window 1 answers and comes to the front
  a.app.Run();
  std::vector<std::string> keys;
  for (const std::string& entry : log) {
    if (entry.find(":key") != std::string::npos) keys.push_back(entry);
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"two:key"}));
  EXPECT_EQ(a.app.deskTop()->current(), first);
}

// A view that counts the auto-repeat events it receives while the button
// stays held after a press on it.
class AutoView : public TView {
 public:
  explicit AutoView(const TRect& bounds) : TView(bounds) {}
  void HandleEvent(TEvent& event) override {
    TView::HandleEvent(event);
    if (event.what != evMouseDown) return;
    while (MouseEvent(event, evMouseAuto)) {
      if (event.what == evMouseAuto) autos.push_back(event.mouse.where);
    }
    ClearEvent(event);
  }
  std::vector<TPoint> autos;
};

TEST(MouseAuto, RepeatsAfterADelayThenSteadilyWhileTheButtonIsHeld) {
  App a;
  auto* view = new AutoView(TRect(0, 0, 20, 5));
  a.app.deskTop()->Insert(view);
  std::vector<std::size_t> counts;
  auto wait = [&](std::chrono::milliseconds d) {
    a.terminal.pushProbe([&a, &counts, view, d] {
      counts.push_back(view->autos.size());
      a.clock.now += d;
    });
  };
  a.terminal.push(makeMouseEvent(evMouseDown, TPoint{3, 2}));
  wait(300ms);  // t = 300: not yet
  wait(150ms);  // t = 450: the first repeat (due after 440 ms)
  wait(30ms);   // t = 480: too soon for the next
  wait(25ms);   // t = 505: the second (every 55 ms)
  wait(0ms);
  a.terminal.push(makeMouseEvent(evMouseUp, TPoint{3, 2}));
  wait(500ms);  // released: nothing more
  wait(0ms);
  a.app.Run();
  EXPECT_EQ(counts, (std::vector<std::size_t>{0, 0, 1, 1, 2, 2, 2}));
  ASSERT_FALSE(view->autos.empty());
  EXPECT_EQ(view->autos[0], (TPoint{3, 2}));
}

// A view that records the wheel events it receives.
class WheelView : public TView {
 public:
  explicit WheelView(const TRect& bounds) : TView(bounds) { eventMask |= evMouseWheel; }
  void HandleEvent(TEvent& event) override {
    TView::HandleEvent(event);
    if (event.what == evMouseWheel) {
      turns.push_back(event.mouse.wheel);
      ClearEvent(event);
    }
  }
  std::vector<int> turns;
};

TEST(MouseWheel, GoesToTheViewUnderThePointerWithoutMovingTheFocus) {
  App a;
  auto* back = new TWindow(TRect(0, 0, 30, 10), "Back", 1);
  auto* list = new WheelView(TRect(1, 1, 29, 9));
  back->Insert(list);
  a.app.deskTop()->Insert(back);
  auto* front = new TWindow(TRect(20, 0, 60, 10), "Front", 2);
  auto* covered = new WheelView(TRect(1, 1, 39, 9));
  front->Insert(covered);
  a.app.deskTop()->Insert(front);
  TEvent up = makeMouseEvent(evMouseWheel, TPoint{5, 4});
  up.mouse.buttons = 0;
  up.mouse.wheel = -1;
  TEvent down = up;
  down.mouse.wheel = 1;
  down.mouse.where = TPoint{25, 4};  // on the front window
  a.terminal.push(up);
  a.terminal.push(down);
  a.app.Run();
  EXPECT_EQ(list->turns, std::vector<int>{-1});
  EXPECT_EQ(covered->turns, std::vector<int>{1});
  EXPECT_EQ(a.app.deskTop()->current(), front);
}

// A view showing its cursor at (2, 1).
class CursorView : public TView {
 public:
  explicit CursorView(const TRect& bounds) : TView(bounds) {
    options |= ofSelectable;
    SetCursor(2, 1);
    ShowCursor();
  }
};

TEST(Cursor, ShownOnlyWhereEveryOwnerAndNothingInFrontHidesIt) {
  struct Case {
    const char* name;
    TPoint windowAt;    // on the desktop
    bool coverInFront;  // a second window over the cursor
    bool visible;
    TPoint where;
  };
  const Case cases[] = {
      {"inside everything", {10, 5}, false, true, {13, 8}},
      {"window dragged down: the cursor row is the status line's",
       {10, 21},
       false,
       false,
       {13, 24}},
      {"window dragged right: past the desktop's edge", {77, 5}, false, false, {80, 8}},
      {"covered by a window in front", {10, 5}, true, false, {13, 8}},
  };
  for (const Case& c : cases) {
    App a;
    auto* window = new TWindow(TRect(0, 0, 30, 8), "C", 1);
    window->Insert(new CursorView(TRect(1, 1, 29, 7)));
    a.app.deskTop()->Insert(window);
    window->MoveTo(c.windowAt.x, c.windowAt.y);
    if (c.coverInFront) {
      auto* cover = new TView(TRect(12, 6, 20, 9));
      a.app.deskTop()->Insert(cover);
    }
    a.app.Redraw();
    EXPECT_EQ(a.app.screen().cursorVisible(), c.visible) << c.name;
    if (c.visible) {
      EXPECT_EQ(a.app.screen().cursor(), c.where) << c.name;
    }
  }
}

// A view that throws out of its handler, as a failing file system call does.
class ThrowingView : public TView {
 public:
  ThrowingView(const TRect& bounds, std::function<void()> before)
      : TView(bounds), before_(std::move(before)) {
    options |= ofSelectable;
  }
  void HandleEvent(TEvent& event) override {
    TView::HandleEvent(event);
    if (event.what == evKeyDown) {
      before_();
      throw std::runtime_error("directory unreadable");
    }
  }

 private:
  std::function<void()> before_;
};

// A window that reports its deletion.
class MortalWindow : public TWindow {
 public:
  MortalWindow(bool& deleted) : TWindow(TRect(40, 10, 70, 20), "Mortal", 3), deleted_(deleted) {}
  ~MortalWindow() override { deleted_ = true; }

 private:
  bool& deleted_;
};

TEST(Dispatch, AnExceptionOutOfAHandlerLeavesTheLoopsSound) {
  App a;
  bool deleted = false;
  auto* mortal = new MortalWindow(deleted);
  a.app.deskTop()->Insert(mortal);
  auto* window = new TWindow(TRect(0, 0, 40, 10), "T", 1);
  window->Insert(new ThrowingView(TRect(1, 1, 39, 9), [&] { destroy(mortal); }));
  a.app.deskTop()->Insert(window);
  a.terminal.pushChar(U'x');
  EXPECT_THROW(a.app.Run(), std::runtime_error);
  EXPECT_FALSE(TGroup::Dispatching());
  EXPECT_FALSE(deleted);  // deferred until the loop waits again
  a.app.Run();
  EXPECT_TRUE(deleted);

  // A modal dialog left by an exception is taken off the desktop, and the
  // focus and the command set come back.
  auto* dialog = new TDialog(TRect(10, 5, 50, 15), "D");
  dialog->Insert(new ThrowingView(TRect(1, 1, 39, 9), [] { TView::DisableCommand(cmGamma); }));
  a.terminal.pushChar(U'y');
  EXPECT_THROW(a.app.deskTop()->ExecView(dialog), std::runtime_error);
  EXPECT_EQ(dialog->owner(), nullptr);
  EXPECT_FALSE(dialog->GetState(sfModal));
  EXPECT_EQ(a.app.deskTop()->current(), window);
  EXPECT_TRUE(TView::CommandEnabled(cmGamma));
  EXPECT_FALSE(TGroup::Dispatching());
  delete dialog;
}

std::string boundsText(const TView* v) {
  TRect r = v->GetBounds();
  return "(" + std::to_string(r.a.x) + "," + std::to_string(r.a.y) + ")-(" + std::to_string(r.b.x) +
         "," + std::to_string(r.b.y) + ")";
}

TEST(Resize, WindowsGetTheirSizeBackAndTheBarsSpanTheScreen) {
  App a;
  auto* dialog = new TDialog(TRect(5, 3, 29, 18), "Calc");  // 24 by 15, as the calculator
  dialog->Insert(new TView(TRect(1, 7, 23, 12)));           // blanks across the cut
  a.app.deskTop()->Insert(dialog);
  auto* editor = new TWindow(TRect(0, 0, 80, 23), "Edit", 1);
  a.app.deskTop()->Insert(editor);
  dialog->Select();
  a.app.Redraw();
  const std::string whole = a.app.screen().allText();

  struct Step {
    int width, height;
    std::string menuBar, desktop, statusLine, dialog, editor;
  };
  const Step steps[] = {
      {40, 12, "(0,0)-(40,1)", "(0,1)-(40,11)", "(0,11)-(40,12)", "(5,0)-(29,10)", "(0,0)-(40,10)"},
      {80, 25, "(0,0)-(80,1)", "(0,1)-(80,24)", "(0,24)-(80,25)", "(5,3)-(29,18)", "(0,0)-(80,23)"},
      {1, 1, "(0,0)-(1,1)", "(0,1)-(1,1)", "(0,0)-(1,1)", "(0,0)-(16,6)", "(0,0)-(16,6)"},
      {80, 25, "(0,0)-(80,1)", "(0,1)-(80,24)", "(0,24)-(80,25)", "(5,3)-(29,18)", "(0,0)-(80,23)"},
  };
  for (const Step& s : steps) {
    std::string at = std::to_string(s.width) + "x" + std::to_string(s.height);
    a.terminal.setSize(s.width, s.height);
    a.app.Run();
    EXPECT_EQ(boundsText(a.app.menuBar()), s.menuBar) << at;
    EXPECT_EQ(boundsText(a.app.deskTop()), s.desktop) << at;
    EXPECT_EQ(boundsText(a.app.statusLine()), s.statusLine) << at;
    EXPECT_EQ(boundsText(dialog), s.dialog) << at;
    EXPECT_EQ(boundsText(editor), s.editor) << at;
    if (s.width == 40) {
      // The dialog, cut to the desktop's height, keeps its whole border.
      EXPECT_EQ(a.app.screen().text(5, 1, 24), "╔═[■]════ Calc ════════╗") << at;
      EXPECT_EQ(a.app.screen().text(5, 10, 24), "╚══════════════════════╝") << at;
    }
  }
  EXPECT_EQ(a.app.screen().allText(), whole);
}

}  // namespace
}  // namespace tui::test
