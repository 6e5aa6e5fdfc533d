// executeDialog: data loaded before the dialog runs, read back unless it is
// cancelled, the dialog destroyed in every case.

#include <gtest/gtest.h>

#include "ide/ide_application.h"
#include "tui/input_line.h"
#include "tui/memory_terminal.h"

namespace quarnel {
namespace {

using namespace tui;

// Counts its destructions.
class CountedDialog : public TDialog {
 public:
  CountedDialog(int& destroyed, bool valid)
      : TDialog(TRect(10, 5, 50, 12), "Test"), destroyed_(destroyed), valid_(valid) {
    input = new TInputLine(TRect(2, 2, 30, 3), 40);
    Insert(input);
  }
  ~CountedDialog() override { ++destroyed_; }
  bool Valid(std::uint16_t command) override {
    return (command == cmValid && !valid_) ? false : TDialog::Valid(command);
  }
  TInputLine* input;

 private:
  int& destroyed_;
  bool valid_;
};

TEST(ExecuteDialog, DataInAndOutUnlessCancelled) {
  struct Case {
    std::uint16_t closeKey;  // kbEnter: the dialog is confirmed
    std::uint16_t result;
    const char* after;
  };
  const Case cases[] = {
      {kbEnter, cmOK, "*.asm*X"},
      {kbEsc, cmCancel, "*.asm*"},
  };
  for (const Case& c : cases) {
    MemoryTerminal terminal(80, 25);
    terminal.pushKey(kbEnter);  // the about box
    IdeApplication app(terminal);
    int destroyed = 0;
    auto* dialog = new CountedDialog(destroyed, true);
    std::string shown;
    terminal.pushProbe([&] { shown = dialog->input->data(); });
    terminal.pushKey(kbEnd);
    terminal.pushChar(U'X');
    // The dialog has no buttons: the command comes as the OK button's would.
    if (c.closeKey == kbEnter) {
      terminal.push(makeMessageEvent(evCommand, cmOK));
    } else {
      terminal.pushKey(c.closeKey);
    }
    DataRecord data{std::string("*.asm*")};
    EXPECT_EQ(app.executeDialog(dialog, &data), c.result);
    EXPECT_EQ(shown, "*.asm*");
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(std::get<std::string>(data[0]), c.after);
    app.Run();  // deferred deletions happen between events
    EXPECT_EQ(destroyed, 1);
  }
}

TEST(ExecuteDialog, AnInvalidDialogIsCancelledAndDestroyed) {
  MemoryTerminal terminal(80, 25);
  terminal.pushKey(kbEnter);
  IdeApplication app(terminal);
  int destroyed = 0;
  DataRecord data{std::string("kept")};
  EXPECT_EQ(app.executeDialog(new CountedDialog(destroyed, false), &data), cmCancel);
  EXPECT_EQ(std::get<std::string>(data[0]), "kept");
  app.Run();
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(app.executeDialog(nullptr, &data), cmCancel);
}

}  // namespace
}  // namespace quarnel
