#pragma once

// A dialog open on the desktop of a memory-screen application, for the
// tests of the dialog controls.

#include <string>
#include <vector>

#include "tests/tui/test_app.h"
#include "tui/dialog.h"

namespace tui::test {

/// The dialog has its top left corner at (0, 0) of the desktop, which is
/// (0, 1) on the screen.
struct DialogFixture {
  MemoryTerminal terminal{80, 25};
  TestApp app{terminal};
  TDialog* dialog = nullptr;

  explicit DialogFixture(TRect bounds = TRect(0, 0, 50, 14)) {
    dialog = new TDialog(bounds, "Test");
  }

  /// Inserts the control into the dialog and returns it.
  template <typename View>
  View* add(View* view) {
    dialog->Insert(view);
    return view;
  }
  /// Puts the dialog on the desktop (modeless: Run feeds it the script).
  void open() { app.deskTop()->Insert(dialog); }
  /// Runs the event loop until the scripted input is used up.
  void run() { app.Run(); }
  void keys(std::initializer_list<std::uint16_t> codes, std::uint8_t shift = 0) {
    for (std::uint16_t c : codes) terminal.pushKey(c, shift);
  }
  void type(std::u32string_view text) {
    for (char32_t c : text) terminal.pushChar(c);
  }
  /// A mouse event at a point of the dialog.
  void mouse(std::uint16_t what, TPoint inDialog, bool doubleClick = false) {
    TPoint global = dialog->MakeGlobal(inDialog);
    terminal.push(makeMouseEvent(what, global, doubleClick));
  }
  void click(TPoint inDialog, bool doubleClick = false) {
    mouse(evMouseDown, inDialog, doubleClick);
    mouse(evMouseUp, inDialog);
  }
  /// Columns x to x + width - 1 of row y of the dialog, freshly painted.
  std::string text(int x, int y, int width) {
    app.Redraw();
    TPoint p = dialog->MakeGlobal(TPoint{x, y});
    return app.screen().text(p.x, p.y, width);
  }
  std::vector<std::uint8_t> colors(int x, int y, int width) {
    app.Redraw();
    TPoint p = dialog->MakeGlobal(TPoint{x, y});
    return app.screen().attributes(p.x, p.y, width);
  }
  /// The screen cursor in dialog coordinates, and whether it shows.
  TPoint cursor() {
    app.Redraw();
    return dialog->MakeLocal(app.screen().cursor());
  }
};

}  // namespace tui::test
