// Modal loops: ExecView runs nested event loops that end with the command
// that closed the view, restoring the focus and the command set.

#include <gtest/gtest.h>

#include "tests/tui/test_app.h"
#include "tui/button.h"
#include "tui/dialog.h"
#include "tui/message_box.h"
#include "tui/window.h"

namespace tui::test {
namespace {

// A dialog whose "~N~ested" button opens a message box from inside its loop.
class OuterDialog : public TDialog {
 public:
  OuterDialog() : TDialog(TRect(0, 0, 30, 8), "Outer") {
    Insert(new TButton(TRect(2, 2, 12, 4), "~N~ested", 250, bfDefault));
    Insert(new TButton(TRect(14, 2, 24, 4), "O~K~", cmOK, bfNormal));
  }
  void HandleEvent(TEvent& event) override {
    TDialog::HandleEvent(event);
    if (event.what == evCommand && event.message.command == 250) {
      ClearEvent(event);
      nestedResult = MessageBox("inner", mfWarning | mfOKButton);
    }
  }
  std::uint16_t nestedResult = 0;
};

TEST(Modal, NestedLoopsEndInsideOut) {
  MemoryTerminal terminal(80, 25);
  TestApp app(terminal);
  auto* outer = new OuterDialog;
  std::string innerTitleRow;
  terminal.pushKey(kbEnter);  // presses "~N~ested": the message box opens
  terminal.pushProbe([&] { innerTitleRow = app.screen().text(20, 8, 40); });
  terminal.pushKey(kbEnter);  // closes the message box with OK
  terminal.pushChar(U'k');    // the outer dialog's hot letter: OK
  std::uint16_t result = app.deskTop()->ExecView(outer);
  EXPECT_EQ(innerTitleRow, "╔═[■]══════════ Warning ═══════════════╗");
  EXPECT_EQ(outer->nestedResult, cmOK);
  EXPECT_EQ(result, cmOK);
  EXPECT_EQ(outer->owner(), nullptr);
  delete outer;
}

TEST(Modal, EscCancelsAndFocusAndCommandsComeBack) {
  MemoryTerminal terminal(80, 25);
  TestApp app(terminal);
  auto* window = new TWindow(TRect(0, 0, 40, 10), "Edit", 1);
  app.deskTop()->Insert(window);
  ASSERT_TRUE(TView::CommandEnabled(cmClose));
  TView::DisableCommand(cmBeta);
  terminal.pushKey(kbEsc);
  std::uint16_t result = MessageBox("text", mfError | mfOKButton);
  EXPECT_EQ(result, cmCancel);
  EXPECT_EQ(app.current(), app.deskTop());
  EXPECT_EQ(app.deskTop()->current(), window);
  EXPECT_TRUE(window->GetState(sfFocused));
  EXPECT_TRUE(TView::CommandEnabled(cmClose));
  EXPECT_FALSE(TView::CommandEnabled(cmBeta));
}

TEST(Modal, AlternativesOfClosingAMessageBox) {
  struct Way {
    const char* name;
    TEvent event;
    std::uint16_t result;
  };
  // The default box is 40 by 9, centred over the desktop of 80 by 23 from row 1:
  // (20, 8) to (60, 17); its O~K~ button is at (35, 14) to (45, 16).
  const Way ways[] = {
      {"Enter", makeKeyEvent(kbEnter), cmOK},
      {"hot letter", makeCharEvent(U'k'), cmOK},
      {"Alt with the hot letter", makeKeyEvent(altCode(U'k')), cmOK},
      {"Space on the focused button", makeCharEvent(U' '), cmOK},
      {"Esc", makeKeyEvent(kbEsc), cmCancel},
      {"close icon", makeMouseEvent(evMouseDown, TPoint{23, 8}), cmCancel},
  };
  for (const Way& way : ways) {
    MemoryTerminal terminal(80, 25);
    TestApp app(terminal);
    terminal.push(way.event);
    if (way.event.what == evMouseDown) terminal.push(makeMouseEvent(evMouseUp, way.event.mouse.where));
    EXPECT_EQ(MessageBox("text", mfInformation | mfOKButton), way.result) << way.name;
  }
}

TEST(Modal, AClickOnTheButtonPressesIt) {
  MemoryTerminal terminal(80, 25);
  TestApp app(terminal);
  terminal.push(makeMouseEvent(evMouseDown, TPoint{37, 14}));
  terminal.push(makeMouseEvent(evMouseUp, TPoint{37, 14}));
  EXPECT_EQ(MessageBox("text", mfInformation | mfOKButton), cmOK);
}

TEST(Modal, EndedInputEndsEveryLoop) {
  MemoryTerminal terminal(80, 25);
  TestApp app(terminal);
  auto* outer = new OuterDialog;
  terminal.pushKey(kbEnter);
  EXPECT_EQ(app.deskTop()->ExecView(outer), cmCancel);
  EXPECT_EQ(outer->nestedResult, cmCancel);
  delete outer;
}

}  // namespace
}  // namespace tui::test

namespace tui::test {
namespace {

// A command that works synchronously, as an assembly run does: it opens a
// window, updates it, closes it and reports in a message box, all inside
// the handling of one event.
class SynchronousApp : public TestApp {
 public:
  using TestApp::TestApp;
  void HandleEvent(TEvent& event) override {
    if (event.what == evCommand && event.message.command == cmAlpha) {
      ClearEvent(event);
      auto* progress = new TWindow(TRect(20, 15, 60, 21), "Compilation...", wnNoNumber);
      deskTop()->Insert(progress);
      for (int i = 0; i < 3; ++i) progress->DrawView();
      progress->Close();
      MessageBox("done", mfInformation | mfOKButton);
      return;
    }
    TestApp::HandleEvent(event);
  }
};

TEST(Modal, ClosingAWindowInsideASynchronousRunLeavesFocusAndKeyboardWorking) {
  MemoryTerminal terminal(80, 25);
  SynchronousApp app(terminal);
  auto* editor = new TWindow(TRect(0, 0, 40, 10), "Edit", 1);
  app.deskTop()->Insert(editor);
  terminal.pushKey(kbF9);     // runs the command
  terminal.pushKey(kbEnter);  // closes its message box
  terminal.pushKey(kbF4);     // a key afterwards still issues its command
  app.Run();
  EXPECT_EQ(app.commands, (std::vector<std::uint16_t>{cmGamma}));
  EXPECT_EQ(app.deskTop()->current(), editor);
  EXPECT_TRUE(editor->GetState(sfFocused));
  EXPECT_EQ(app.deskTop()->subviews().size(), 2u);  // the background and the editor
}

TEST(Modal, TheScreenFollowsTheTerminalSize) {
  MemoryTerminal terminal(80, 25);
  TestApp app(terminal);
  auto* window = new TWindow(TRect(0, 0, 40, 23), "W", 1);
  app.deskTop()->Insert(window);
  terminal.setSize(100, 30);
  std::string status;
  terminal.pushProbe([&] { status = app.screen().text(0, 29, 12); });
  app.Run();
  EXPECT_EQ(app.screen().width(), 100);
  EXPECT_EQ(app.deskTop()->size(), (TPoint{100, 28}));
  EXPECT_EQ(status, " F4 Gamma  F");
  // The window keeps its share of the desktop.
  EXPECT_EQ(window->size(), (TPoint{50, 28}));
}

}  // namespace
}  // namespace tui::test
