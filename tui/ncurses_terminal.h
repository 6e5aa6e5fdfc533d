#pragma once

#include <chrono>
#include <cstdio>
#include <deque>
#include <map>
#include <vector>

#include "tui/input_decoder.h"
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
/// wide-character API, keys decoded with keypad mode plus the common
/// sequences of the other terminal families (key_sequences.h), what is left
/// through an InputDecoder (Esc with a short delay, Alt as an Esc prefix,
/// unknown sequences dropped whole, bracketed pastes as one event), xterm
/// mouse reporting with drag tracking, and copies to the terminal's own
/// clipboard (OSC 52) where it takes them. A terminal that cannot place
/// its cursor is refused.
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
  /// Through the clipboard sequence (OSC 52) where the terminal takes it:
  /// see terminalTakesOsc52.
  void copyToClipboard(std::string_view text) override;

 private:
  struct KeyMeaning {
    std::uint16_t keyCode;
    std::uint8_t shift;
  };

  void start();
  /// Ends the program (status 1, a message on standard error) when the
  /// terminal has no cursor addressing.
  void refuseWithoutCursorAddressing();
  void defineExtraKeys();
  /// The terminal modes the program runs in (drag tracking, bracketed
  /// paste), and back to the terminal's own.
  void enterModes();
  void leaveModes();
  short colorPair(std::uint8_t attr, bool& bold);
  bool translateKey(int code, bool alt, TEvent& event);
  bool translateMouse(TEvent& event);
  void translateChar(char32_t c, bool alt, TEvent& event);
  /// The first of the decoded inputs into event, the others queued; false
  /// when there was none.
  bool takeDecoded(std::vector<DecodedInput>& decoded, TEvent& event);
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
  InputDecoder decoder_;
  bool osc52_ = false;  ///< the terminal takes the clipboard sequence
  std::deque<TEvent> queued_;
  bool leftDown_ = false;
  TPoint lastClick_{-1, -1};
  std::chrono::steady_clock::time_point lastClickTime_;
};

}  // namespace tui
