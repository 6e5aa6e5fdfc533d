#pragma once

// A small application on a memory screen for the framework's tests.

#include <string>
#include <utility>
#include <vector>

#include "tui/application.h"
#include "tui/desktop.h"
#include "tui/memory_terminal.h"
#include "tui/menu_bar.h"
#include "tui/status_line.h"

namespace tui::test {

/// Commands of the test menus.
enum TestCommand : std::uint16_t { cmAlpha = 200, cmBeta = 201, cmGamma = 202 };

/// A menu bar with one menu "~T~est": Alpha (F9), a separator, Beta (F8).
inline TMenu testMenu() {
  TMenu menu;
  menu.items = {subMenu("~T~est", hcNoContext,
                        {menuItem("~A~lpha", cmAlpha, kbF9, hcNoContext, "F9"), newLine(),
                         menuItem("~B~eta", cmBeta, kbF8, hcNoContext, "F8")}),
                subMenu("~O~ther", hcNoContext, {menuItem("~G~amma", cmGamma, kbNoKey)})};
  return menu;
}

/// A status line "~F4~ Gamma" plus a hidden Ctrl-F4 for Beta.
inline std::vector<TStatusItem> testStatus() {
  return {{"~F4~ Gamma", kbF4, cmGamma}, {"", kbCtrlF4, cmBeta}, {"~F10~ Menu", kbF10, cmMenu}};
}

/// An application whose unhandled commands are recorded.
class TestApp : public TApplication {
 public:
  explicit TestApp(MemoryTerminal& terminal, TMenu menu = testMenu(),
                   std::vector<TStatusItem> status = testStatus())
      : TApplication(terminal), menu_(std::move(menu)), status_(std::move(status)) {
    Init();
  }

  TMenuBar* InitMenuBar(TRect r) override {
    r.b.y = r.a.y + 1;
    return new TMenuBar(r, menu_);
  }
  TStatusLine* InitStatusLine(TRect r) override {
    r.a.y = r.b.y - 1;
    TStatusDef def;
    def.items = status_;
    return new TStatusLine(r, {def});
  }
  void HandleEvent(TEvent& event) override {
    TApplication::HandleEvent(event);
    if (event.what == evCommand) {
      commands.push_back(event.message.command);
      ClearEvent(event);
    }
  }

  std::vector<std::uint16_t> commands;

 private:
  TMenu menu_;
  std::vector<TStatusItem> status_;
};

/// A view that writes what it receives into a shared log (and, when asked,
/// uses up keys and mouse events).
class Recorder : public TView {
 public:
  Recorder(const TRect& bounds, std::string name, std::vector<std::string>& log, bool consume)
      : TView(bounds), name_(std::move(name)), log_(log), consume_(consume) {
    eventMask = 0xFFFF;
  }

  void HandleEvent(TEvent& event) override {
    TView::HandleEvent(event);
    std::string kind = event.what == evKeyDown     ? "key"
                       : event.what == evCommand   ? "command"
                       : event.what == evBroadcast ? "broadcast"
                       : event.what == evMouseDown ? "mouse"
                                                   : "other";
    if (event.what == evNothing || (event.what & (evMouseUp | evMouseMove)) != 0) return;
    if (event.what == evBroadcast &&
        (event.message.command == cmCommandSetChanged || event.message.command == cmReceivedFocus ||
         event.message.command == cmReleasedFocus)) {
      return;  // the framework's own news, not what the tests route
    }
    log_.push_back(name_ + ":" + kind);
    if (consume_ && (event.what & (evKeyDown | evMouse)) != 0) ClearEvent(event);
  }

 private:
  std::string name_;
  std::vector<std::string>& log_;
  bool consume_;
};

}  // namespace tui::test
