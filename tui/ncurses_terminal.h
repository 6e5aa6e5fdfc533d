#pragma once

#include <chrono>
#include <cstdio>
#include <deque>
#include <map>
#include <vector>

#include "tui/terminal.h"

namespace tui {

/// Makes the program use the environment's locale, falling back to
/// C.UTF-8 when that locale does not use UTF-8.
void setUpLocale();

/// The signal that ended the input of a terminal (SIGHUP, SIGTERM, SIGINT
/// or SIGQUIT), or 0 when none came. Kept after the terminal is gone, so
/// that the program can end with the status that tells of it.
int endingSignal();

/// The real terminal, through ncursesw: cells written with the
/// wide-character API, keys decoded with keypad mode plus the modified
/// function and editing keys that weak terminfo entries lack, Esc with a
/// short delay, Alt as an Esc prefix, and xterm mouse reporting with drag
/// tracking.
///
/// The input ends for good when the terminal's input reaches its end (a
/// file, /dev/null), the terminal goes away, or SIGHUP, SIGTERM, SIGINT or
/// SIGQUIT comes: readEvent then returns false at once and exhausted() is
/// true, so that the program ends instead of polling a dead input for ever;
/// after a signal stopRequested() is true as well.
class NcursesTerminal : public Terminal {
 public:
  /// Takes over the process's terminal.
  NcursesTerminal();
  /// Drives a terminal of the named type on the given streams (benchmarks).
  NcursesTerminal(const char* termName, std::FILE* out, std::FILE* in);
  ~NcursesTerminal() override;
  NcursesTerminal(const NcursesTerminal&) = delete;
  NcursesTerminal& operator=(const NcursesTerminal&) = delete;

  TPoint size() const override;
  bool readEvent(TEvent& event, int waitMs) override;
  bool inputPending() override;
  bool exhausted() const override;
  bool stopRequested() const override;
  void show(const Screen& screen) override;
  void suspend() override;
  void resume() override;

 private:
  struct KeyMeaning {
    std::uint16_t keyCode;
    std::uint8_t shift;
  };

  void start();
  void defineExtraKeys();
  short colorPair(std::uint8_t attr, bool& bold);
  bool translateKey(int code, bool alt, TEvent& event);
  bool translateMouse(TEvent& event);
  void translateChar(char32_t c, bool alt, TEvent& event);
  /// After wget_wch found nothing: whether the input has ended.
  bool inputAtEnd();
  /// The cursor's shape through the terminal's Ss sequence, where it has one.
  void setCursorStyle(bool block);
  void resetCursorStyle();

  void* screen_ = nullptr;  // SCREEN*, kept opaque to keep curses out of the header
  std::FILE* out_ = nullptr;
  int inFd_ = 0;
  bool ownsTerminal_ = true;
  bool ended_ = false;
  int colors_ = 0;
  std::vector<bool> pairReady_;
  std::vector<Cell> shown_;
  int shownWidth_ = 0;
  int shownHeight_ = 0;
  int cursorStyle_ = 0;  // the Ss style last sent, 0 for the terminal's own
  std::map<int, KeyMeaning> extraKeys_;
  std::deque<TEvent> queued_;
  bool leftDown_ = false;
  TPoint lastClick_{-1, -1};
  std::chrono::steady_clock::time_point lastClickTime_;
};

}  // namespace tui
