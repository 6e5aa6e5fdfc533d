#pragma once

#include <chrono>
#include <deque>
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
  /// True once a scripted input has run out: every modal loop then ends
  /// with cmCancel and Run() returns.
  bool inputExhausted() const { return inputExhausted_; }

  // Mutators.
  /// Builds the status line, the menu bar and the desktop.
  void Init();

  // Methods.
  /// The event loop; returns after cmQuit (or when scripted input ends).
  void Run();
  void GetEvent(TEvent& event) override;
  void PutEvent(const TEvent& event) override;
  /// Marks the screen as out of date; repaints at once when the last
  /// repaint is some time ago (so that long operations show progress).
  void RequestRedraw();
  /// Paints now when the screen is out of date and the last paint is at
  /// least 30 ms ago; otherwise does nothing (cheap enough to call after
  /// every step of a long operation).
  void PaintIfDue();
  /// Repaints every view into the screen and shows it on the terminal.
  void Redraw();
  /// Keeps a removed view until the current event is finished.
  void DeferDelete(TView* view);
  /// Returns p when it exists and is valid; otherwise calls outOfMemory
  /// (p nullptr) or deletes p, and returns nullptr.
  TView* ValidView(TView* p);
  /// Called when a view cannot be created for lack of memory.
  virtual void OutOfMemory();
  /// Called when no input is waiting.
  virtual void Idle();
  virtual TStatusLine* InitStatusLine(TRect r);
  virtual TMenuBar* InitMenuBar(TRect r);
  virtual TDesktop* InitDeskTop(TRect r);
  const TPalette* GetPalette() const override;

  // Event handlers.
  void HandleEvent(TEvent& event) override;

 private:
  void DeleteDeferred();
  void ResizeScreen(TPoint size);

  Terminal& terminal_;
  Screen screen_;
  TDesktop* deskTop_ = nullptr;
  TMenuBar* menuBar_ = nullptr;
  TStatusLine* statusLine_ = nullptr;
  std::deque<TEvent> pending_;
  std::vector<TView*> deferred_;
  bool dirty_ = true;
  bool inputExhausted_ = false;
  bool closing_ = false;
  std::chrono::steady_clock::time_point lastRedraw_;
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
