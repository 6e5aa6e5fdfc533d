#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "tui/group.h"
#include "tui/screen.h"
#include "tui/terminal.h"

namespace tui {

class TDesktop;
class TMenuBar;
class TStatusLine;

/// The program: owns the screen, the event queue, the menu bar, the desktop
/// and the status line, and runs the event loop.
///
/// Construction takes the terminal only; a derived class calls Init() when
/// it is ready for initMenuBar, initStatusLine and initDeskTop to be called.
class TProgram : public TGroup {
 public:
  explicit TProgram(Terminal& terminal);
  ~TProgram() override;

  /// The one running program, or nullptr.
  static TProgram* application;

  // Accessors.
  TDesktop* deskTop() const { return deskTop_; }
  TMenuBar* menuBar() const { return menuBar_; }
  TStatusLine* statusLine() const { return statusLine_; }
  Screen& screen() { return screen_; }
  Terminal& terminal() { return terminal_; }
  /// True once the input has ended (a finished script, the end of the
  /// terminal's input, a hang-up): every modal loop then ends with cmCancel
  /// and Run() returns.
  bool inputExhausted() const { return inputExhausted_; }
  /// True while the program is being destroyed: views are taken down
  /// without telling each other.
  bool closing() const { return closing_; }
  /// True when the screen is out of date.
  bool redrawPending() const { return dirty_; }

  // Mutators.
  /// Builds the status line, the menu bar and the desktop.
  void Init();
  /// The time source of repaint pacing and mouse auto-repeat (tests set a
  /// clock of their own, so that they need not sleep).
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  void SetClock(Clock clock);

  // Methods.
  /// The event loop; returns after cmQuit (or when scripted input ends).
  void Run();
  void GetEvent(TEvent& event) override;
  void PutEvent(const TEvent& event) override;
  /// Marks the screen as out of date. It is repainted between events,
  /// once no input is waiting, never in the middle of a handler.
  void RequestRedraw();
  /// Repaints every view into the screen and shows it on the terminal, now.
  void Redraw();
  /// For long synchronous work run from a handler (an assembly run): paints
  /// at once if the screen is out of date and the last paint is at least
  /// 30 ms ago; otherwise does nothing. Call it after each step of the work.
  void PaintIfDue();
  /// Keeps a removed view until the current event is finished.
  void DeferDelete(TView* view);
  /// Returns p when it exists and is valid; otherwise calls outOfMemory
  /// (p nullptr) or deletes p, and returns nullptr.
  TView* ValidView(TView* p);
  /// Called when a view cannot be created for lack of memory.
  virtual void OutOfMemory();
  /// Called when no input is waiting.
  virtual void Idle();
  /// Called once each time the input is found to have ended for good (the
  /// terminal's input at its end, the terminal closed, SIGHUP; for a
  /// script: its end), before the modal loops end with cmCancel and Run()
  /// returns. Nobody can answer a question any more: an override saves
  /// what must not be lost (modified texts) without asking and returns.
  virtual void InputEnded();
  virtual TStatusLine* InitStatusLine(TRect r);
  virtual TMenuBar* InitMenuBar(TRect r);
  virtual TDesktop* InitDeskTop(TRect r);
  const TPalette* GetPalette() const override;

  // Event handlers.
  void HandleEvent(TEvent& event) override;

 private:
  void DeleteDeferred();
  void ResizeScreen(TPoint size);
  /// Reads one input event (or makes a mouse auto-repeat), noting the end
  /// of the input.
  void ReadInput(TEvent& event);
  /// Whether the cursor of v at where (screen coordinates) can be seen.
  bool CursorShows(const TView* v, TPoint where) const;

  Terminal& terminal_;
  Screen screen_;
  TDesktop* deskTop_ = nullptr;
  TMenuBar* menuBar_ = nullptr;
  TStatusLine* statusLine_ = nullptr;
  std::deque<TEvent> pending_;
  std::vector<std::unique_ptr<TView>> deferred_;
  bool dirty_ = true;
  bool inputExhausted_ = false;
  bool closing_ = false;
  Clock clock_ = [] { return std::chrono::steady_clock::now(); };
  std::chrono::steady_clock::time_point lastRedraw_;
  bool mouseHeld_ = false;
  std::uint8_t mouseButtons_ = 0;
  TPoint mouseWhere_;
  std::chrono::steady_clock::time_point nextMouseAuto_;
};

/// The application: a program that also tiles and cascades the desktop's
/// windows on cmTile and cmCascade.
class TApplication : public TProgram {
 public:
  explicit TApplication(Terminal& terminal);

  void Tile();
  void Cascade();
  /// Gives the terminal to the command interpreter named by COMSPEC (else
  /// SHELL, else /bin/sh) after writing "Type EXIT to return...", and takes
  /// it back with a full redraw when the interpreter ends.
  void DosShell();
  void HandleEvent(TEvent& event) override;
};

}  // namespace tui
