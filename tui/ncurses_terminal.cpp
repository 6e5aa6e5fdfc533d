#include "tui/ncurses_terminal.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>

#include "tui/text.h"

namespace tui {

namespace {

// Esc alone is reported after this many milliseconds without a following byte.
constexpr int escDelayMs = 25;
// Two presses at the same place within this time make a double click.
constexpr auto doubleClickTime = std::chrono::milliseconds(300);

// Colour numbers of curses for the PC colours 0 to 7.
constexpr short cursesColor[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                                  COLOR_RED, COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

enum Modifier : std::uint8_t { modShift = 1, modAlt = 2, modCtrl = 4 };

// The first of SIGHUP, SIGTERM, SIGINT and SIGQUIT: the input has ended
// (the terminal is gone, or the system or the user asks the program to
// stop). In raw mode Ctrl-C and Ctrl-\ are keys; these signals come from
// kill, or from the keyboard while the terminal is given to the system.
volatile std::sig_atomic_t hangUp = 0;

extern "C" void noteHangUp(int signal) {
  if (hangUp == 0) hangUp = signal;
}

constexpr int endingSignals[] = {SIGHUP, SIGTERM, SIGINT, SIGQUIT};
constexpr std::size_t endingSignalCount = sizeof endingSignals / sizeof endingSignals[0];

// The handlers in place before the first terminal, put back after the last.
struct sigaction savedHandlers[endingSignalCount];
int terminalsAlive = 0;

void catchHangUp() {
  if (terminalsAlive++ > 0) return;
  hangUp = 0;
  struct sigaction action {};
  action.sa_handler = noteHangUp;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: the wait for input returns at once.
  for (std::size_t i = 0; i < endingSignalCount; ++i) {
    sigaction(endingSignals[i], &action, &savedHandlers[i]);
  }
}

void releaseHangUp() {
  if (--terminalsAlive > 0) return;
  for (std::size_t i = 0; i < endingSignalCount; ++i) {
    sigaction(endingSignals[i], &savedHandlers[i], nullptr);
  }
}

// tigetstr's answer names a string: it is neither absent (null) nor the
// (char*)-1 curses returns for a name that is not a string capability.
bool isStringCapability(const char* value) {
  return value != nullptr && reinterpret_cast<std::intptr_t>(value) != -1;
}

std::uint16_t functionKey(int n, std::uint8_t mods) {
  int scan;
  if ((mods & modAlt) != 0) {
    scan = n <= 10 ? 0x68 + n - 1 : 0x8B + n - 11;
  } else if ((mods & modCtrl) != 0) {
    scan = n <= 10 ? 0x5E + n - 1 : 0x89 + n - 11;
  } else if ((mods & modShift) != 0) {
    scan = n <= 10 ? 0x54 + n - 1 : 0x87 + n - 11;
  } else {
    scan = n <= 10 ? 0x3B + n - 1 : 0x85 + n - 11;
  }
  return static_cast<std::uint16_t>(scan << 8);
}

std::uint8_t shiftState(std::uint8_t mods) {
  std::uint8_t s = 0;
  if ((mods & modShift) != 0) s |= kbShift;
  if ((mods & modCtrl) != 0) s |= kbCtrlShift;
  if ((mods & modAlt) != 0) s |= kbAltShift;
  return s;
}

// The editing keys with their xterm codes and what Shift and Ctrl make of them.
struct EditKey {
  const char* final;  // "~"-terminated number or final letter of the sequence
  bool numbered;
  std::uint16_t plain;
  std::uint16_t shifted;
  std::uint16_t control;
};
constexpr EditKey editKeys[] = {
    {"2", true, kbIns, kbShiftIns, kbCtrlIns},
    {"3", true, kbDel, kbShiftDel, kbCtrlDel},
    {"5", true, kbPgUp, kbPgUp, kbCtrlPgUp},
    {"6", true, kbPgDn, kbPgDn, kbCtrlPgDn},
    {"H", false, kbHome, kbHome, kbCtrlHome},
    {"F", false, kbEnd, kbEnd, kbCtrlEnd},
    {"A", false, kbUp, kbUp, kbUp},
    {"B", false, kbDown, kbDown, kbDown},
    {"C", false, kbRight, kbRight, kbCtrlRight},
    {"D", false, kbLeft, kbLeft, kbCtrlLeft},
};

}  // namespace

void setUpLocale() {
  const char* result = std::setlocale(LC_ALL, "");
  const char* codeset = result != nullptr ? nl_langinfo(CODESET) : nullptr;
  bool utf8 = codeset != nullptr && (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0);
  if (!utf8) std::setlocale(LC_ALL, "C.UTF-8");
}

NcursesTerminal::NcursesTerminal() {
  setUpLocale();
  out_ = stdout;
  inFd_ = fileno(stdin);
  screen_ = newterm(nullptr, stdout, stdin);
  if (screen_ == nullptr) {
    std::fputs("quarnel: cannot use this terminal (is TERM set?)\n", stderr);
    std::exit(1);
  }
  start();
}

NcursesTerminal::NcursesTerminal(const char* termName, std::FILE* out, std::FILE* in) {
  setUpLocale();
  out_ = out;
  inFd_ = fileno(in);
  ownsTerminal_ = false;
  screen_ = newterm(termName, out, in);
  if (screen_ == nullptr) {
    std::fputs("quarnel: unknown terminal type\n", stderr);
    std::exit(1);
  }
  start();
}

void NcursesTerminal::start() {
  catchHangUp();
  set_term(static_cast<SCREEN*>(screen_));
  set_escdelay(escDelayMs);
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  curs_set(0);
  if (has_colors()) {
    start_color();
    colors_ = COLORS >= 16 && COLOR_PAIRS >= 257 ? 16 : 8;
    pairReady_.assign(static_cast<std::size_t>(COLOR_PAIRS), false);
  }
  if (ownsTerminal_) {
    mousemask(ALL_MOUSE_EVENTS | REPORT_MOUSE_POSITION, nullptr);
    mouseinterval(0);
    // Report motion while a button is held (drag tracking).
    std::fputs("\033[?1002h", out_);
    std::fflush(out_);
  }
  defineExtraKeys();
}

NcursesTerminal::~NcursesTerminal() {
  set_term(static_cast<SCREEN*>(screen_));
  if (ownsTerminal_) {
    std::fputs("\033[?1002l", out_);
    std::fflush(out_);
  }
  resetCursorStyle();
  curs_set(1);
  endwin();
  delscreen(static_cast<SCREEN*>(screen_));
  releaseHangUp();
}

void NcursesTerminal::defineExtraKeys() {
  // The xterm way of reporting modified keys: CSI 1 ; m P for F1 to F4,
  // CSI n ; m ~ for F5 to F12 and the numbered editing keys, CSI 1 ; m X for
  // the lettered ones, with m - 1 the modifier bits (Shift 1, Alt 2, Ctrl 4).
  // Terminfo entries such as screen's know none of them.
  int next = KEY_MAX + 1;
  auto add = [&](const std::string& sequence, KeyMeaning meaning) {
    int known = key_defined(sequence.c_str());
    if (known > KEY_MAX) {
      // An extended key of the terminfo entry (kDC5 and the like).
      extraKeys_[known] = meaning;
      return;
    }
    if (known > 0) return;  // a standard key code, decoded by translateKey
    // A code of our own that no key of the terminal uses yet.
    while (has_key(next) || extraKeys_.count(next) != 0) ++next;
    if (define_key(sequence.c_str(), next) == OK) extraKeys_[next] = meaning;
    ++next;
  };
  const char* f1to4 = "PQRS";
  const int f5to12[] = {15, 17, 18, 19, 20, 21, 23, 24};
  for (int m = 2; m <= 8; ++m) {
    auto mods = static_cast<std::uint8_t>(m - 1);
    std::string suffix = ";" + std::to_string(m);
    for (int n = 1; n <= 4; ++n) {
      add(std::string("\033[1") + suffix + f1to4[n - 1], {functionKey(n, mods), shiftState(mods)});
    }
    for (int n = 5; n <= 12; ++n) {
      add("\033[" + std::to_string(f5to12[n - 5]) + suffix + "~", {functionKey(n, mods), shiftState(mods)});
    }
    for (const EditKey& key : editKeys) {
      std::uint16_t code = (mods & modCtrl) != 0 ? key.control : (mods & modShift) != 0 ? key.shifted : key.plain;
      std::string sequence = key.numbered ? std::string("\033[") + key.final + suffix + "~"
                                          : std::string("\033[1") + suffix + key.final;
      add(sequence, {code, shiftState(mods)});
    }
  }
  // The plain editing keys as the other terminal families send them: a
  // terminal multiplexer sends ESC [ 1 ~ and ESC [ 4 ~ for Home and End
  // whatever TERM says, and xterm's entries differ in the cursor-key mode.
  const std::pair<const char*, std::uint16_t> plainKeys[] = {
      {"\033[1~", kbHome}, {"\033[4~", kbEnd},   {"\033[7~", kbHome}, {"\033[8~", kbEnd},
      {"\033[H", kbHome},  {"\033[F", kbEnd},    {"\033OH", kbHome},  {"\033OF", kbEnd},
      {"\033[2~", kbIns},  {"\033[3~", kbDel},   {"\033[5~", kbPgUp}, {"\033[6~", kbPgDn},
  };
  for (const auto& [sequence, code] : plainKeys) add(sequence, {code, 0});
}

TPoint NcursesTerminal::size() const {
  set_term(static_cast<SCREEN*>(screen_));
  int rows = 0;
  int cols = 0;
  getmaxyx(stdscr, rows, cols);
  return {cols, rows};
}

short NcursesTerminal::colorPair(std::uint8_t attr, bool& bold) {
  bold = false;
  if (colors_ == 0) return 0;
  int fg = attr & 0x0F;
  int bg = (attr >> 4) & 0x0F;
  short foreground;
  short background;
  int pair;
  if (colors_ == 16) {
    foreground = static_cast<short>(cursesColor[fg & 7] + (fg & 8));
    background = static_cast<short>(cursesColor[bg & 7] + (bg & 8));
    pair = 1 + bg * 16 + fg;
  } else {
    // Eight colours: bright foregrounds become bold, backgrounds lose their
    // bright bit. Pair 0 is the terminal's white on black.
    bold = (fg & 8) != 0;
    foreground = cursesColor[fg & 7];
    background = cursesColor[bg & 7];
    pair = (bg & 7) * 8 + (7 - (fg & 7));
    if (pair == 0) return 0;
  }
  if (pair >= COLOR_PAIRS) return 0;
  if (!pairReady_[static_cast<std::size_t>(pair)]) {
    init_pair(static_cast<short>(pair), foreground, background);
    pairReady_[static_cast<std::size_t>(pair)] = true;
  }
  return static_cast<short>(pair);
}

void NcursesTerminal::show(const Screen& screen) {
  set_term(static_cast<SCREEN*>(screen_));
  int w = std::min(screen.width(), size().x);
  int h = std::min(screen.height(), size().y);
  if (w != shownWidth_ || h != shownHeight_) {
    shownWidth_ = w;
    shownHeight_ = h;
    shown_.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), Cell{0xFFFFFFFF, 0});
  }
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      Cell cell = screen.at(x, y);
      // The terminal fills the second cell of a wide character itself; a
      // wide character whose second cell was drawn over shows as a blank.
      bool leadAlone = cell.ch != wideTrail && charWidth(cell.ch) == 2 &&
                       (x + 1 >= w || screen.at(x + 1, y).ch != wideTrail);
      bool trailAlone = cell.ch == wideTrail && (x == 0 || charWidth(screen.at(x - 1, y).ch) != 2);
      if (leadAlone || trailAlone) cell.ch = U' ';
      Cell& old = shown_[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
      if (cell == old) continue;
      old = cell;
      if (cell.ch == wideTrail) continue;
      char32_t ch = cell.ch;
      bool bold = false;
      short pair = colorPair(cell.attr, bold);
      wchar_t text[2] = {static_cast<wchar_t>(ch), 0};
      cchar_t c;
      setcchar(&c, text, bold ? A_BOLD : A_NORMAL, pair, nullptr);
      mvwadd_wch(stdscr, y, x, &c);
    }
  }
  bool block = screen.cursorShape() == CursorShape::block;
  if (screen.cursorVisible()) {
    wmove(stdscr, screen.cursor().y, screen.cursor().x);
    // The block is curses' "very visible" cursor; a terminal without one
    // shows its normal cursor instead.
    if (!block || curs_set(2) == ERR) curs_set(1);
  } else {
    curs_set(0);
  }
  wrefresh(stdscr);
  if (screen.cursorVisible()) setCursorStyle(block);
}

void NcursesTerminal::setCursorStyle(bool block) {
  // Terminals of the xterm family (and tmux) give the very visible cursor
  // a blink only; their entries declare the shape sequence Ss (DECSCUSR),
  // which draws the shape itself. Sent only when the shape changes.
  const int style = block ? 1 : 3;  // blinking block, blinking underline
  if (style == cursorStyle_) return;
  const char* ss = tigetstr("Ss");
  if (!isStringCapability(ss)) return;
  std::fputs(tiparm(ss, style), out_);
  std::fflush(out_);
  cursorStyle_ = style;
}

void NcursesTerminal::resetCursorStyle() {
  if (cursorStyle_ == 0) return;
  cursorStyle_ = 0;
  // Se puts back the terminal's own cursor.
  const char* se = tigetstr("Se");
  if (!isStringCapability(se)) return;
  std::fputs(se, out_);
  std::fflush(out_);
}

void NcursesTerminal::suspend() {
  set_term(static_cast<SCREEN*>(screen_));
  resetCursorStyle();
  if (ownsTerminal_) {
    std::fputs("\033[?1002l", out_);
    std::fflush(out_);
  }
  def_prog_mode();
  endwin();
}

void NcursesTerminal::resume() {
  set_term(static_cast<SCREEN*>(screen_));
  reset_prog_mode();
  if (ownsTerminal_) {
    std::fputs("\033[?1002h", out_);
    std::fflush(out_);
  }
  shownWidth_ = 0;
  clearok(stdscr, TRUE);
  wrefresh(stdscr);
}

void NcursesTerminal::translateChar(char32_t c, bool alt, TEvent& event) {
  if (alt) {
    std::uint16_t code = altCode(c);
    event = code != 0 ? makeKeyEvent(code) : makeCharEvent(c);
    event.keyDown.shift |= kbAltShift;
    return;
  }
  switch (c) {
    case 10:
    case 13: event = makeCharEvent(13); return;
    case 9: event = makeCharEvent(9); return;
    case 8:
    case 127: event = makeCharEvent(8); return;
    default: break;
  }
  if (c >= 1 && c <= 26) {
    event = makeCharEvent(c);
    event.keyDown.shift = kbCtrlShift;
    return;
  }
  event = makeCharEvent(c);
}

bool NcursesTerminal::translateKey(int code, bool alt, TEvent& event) {
  std::uint8_t mods = alt ? modAlt : 0;
  auto make = [&](std::uint16_t keyCode, std::uint8_t shift) {
    event = makeKeyEvent(keyCode, static_cast<std::uint8_t>(shift | shiftState(mods)));
    return true;
  };
  if (code >= KEY_F(1) && code <= KEY_F(60)) {
    int n = code - KEY_F(0);
    std::uint8_t m = mods;
    if (n > 48) {
      m |= modAlt;
      n -= 48;
    } else if (n > 36) {
      m |= modCtrl | modShift;
      n -= 36;
    } else if (n > 24) {
      m |= modCtrl;
      n -= 24;
    } else if (n > 12) {
      m |= modShift;
      n -= 12;
    }
    event = makeKeyEvent(functionKey(n, m), shiftState(m));
    return true;
  }
  switch (code) {
    case KEY_UP: return make(kbUp, 0);
    case KEY_DOWN: return make(kbDown, 0);
    case KEY_LEFT: return make(kbLeft, 0);
    case KEY_RIGHT: return make(kbRight, 0);
    case KEY_HOME: return make(kbHome, 0);
    case KEY_END: return make(kbEnd, 0);
    case KEY_PPAGE: return make(kbPgUp, 0);
    case KEY_NPAGE: return make(kbPgDn, 0);
    case KEY_IC: return make(kbIns, 0);
    case KEY_DC: return make(kbDel, 0);
    case KEY_BACKSPACE: return make(kbBack, 0);
    case KEY_ENTER: return make(kbEnter, 0);
    case KEY_BTAB: return make(kbShiftTab, kbShift);
    case KEY_SLEFT: return make(kbLeft, kbShift);
    case KEY_SRIGHT: return make(kbRight, kbShift);
    case KEY_SR: return make(kbUp, kbShift);
    case KEY_SF: return make(kbDown, kbShift);
    case KEY_SHOME: return make(kbHome, kbShift);
    case KEY_SEND: return make(kbEnd, kbShift);
    case KEY_SIC: return make(kbShiftIns, kbShift);
    case KEY_SDC: return make(kbShiftDel, kbShift);
    case KEY_MOUSE: return translateMouse(event);
    case KEY_RESIZE: return false;  // size() reports the new size
    default: break;
  }
  auto extra = extraKeys_.find(code);
  if (extra != extraKeys_.end()) return make(extra->second.keyCode, extra->second.shift);
  return false;
}

bool NcursesTerminal::translateMouse(TEvent& event) {
  MEVENT me;
  if (getmouse(&me) != OK) return false;
  TPoint where{me.x, me.y};
  std::uint8_t shift = 0;
  if ((me.bstate & BUTTON_SHIFT) != 0) shift |= kbShift;
  if ((me.bstate & BUTTON_CTRL) != 0) shift |= kbCtrlShift;
  if ((me.bstate & BUTTON_ALT) != 0) shift |= kbAltShift;
  auto make = [&](std::uint16_t what, std::uint8_t buttons) {
    TEvent e;
    e.what = what;
    e.mouse.where = where;
    e.mouse.buttons = buttons;
    e.mouse.shift = shift;
    return e;
  };
  if ((me.bstate & (BUTTON1_PRESSED | BUTTON3_PRESSED)) != 0) {
    auto now = std::chrono::steady_clock::now();
    leftDown_ = (me.bstate & BUTTON1_PRESSED) != 0;
    event = make(evMouseDown, leftDown_ ? mbLeftButton : mbRightButton);
    event.mouse.doubleClick = where == lastClick_ && now - lastClickTime_ < doubleClickTime;
    lastClick_ = event.mouse.doubleClick ? TPoint{-1, -1} : where;
    lastClickTime_ = now;
    return true;
  }
  if ((me.bstate & (BUTTON1_RELEASED | BUTTON3_RELEASED)) != 0) {
    leftDown_ = false;
    event = make(evMouseUp, 0);
    return true;
  }
  if ((me.bstate & (BUTTON1_CLICKED | BUTTON3_CLICKED)) != 0) {
    event = make(evMouseDown, mbLeftButton);
    queued_.push_back(make(evMouseUp, 0));
    return true;
  }
  if ((me.bstate & BUTTON4_PRESSED) != 0 || (me.bstate & BUTTON5_PRESSED) != 0) {
    event = make(evMouseWheel, 0);
    event.mouse.wheel = (me.bstate & BUTTON4_PRESSED) != 0 ? -1 : 1;
    return true;
  }
  if ((me.bstate & REPORT_MOUSE_POSITION) != 0) {
    event = make(evMouseMove, leftDown_ ? mbLeftButton : 0);
    return true;
  }
  return false;
}

bool NcursesTerminal::exhausted() const { return ended_ || hangUp != 0; }

bool NcursesTerminal::stopRequested() const { return hangUp != 0; }

int endingSignal() { return hangUp; }

bool NcursesTerminal::inputAtEnd() {
  if (hangUp != 0) return true;
  pollfd p{inFd_, POLLIN, 0};
  if (poll(&p, 1, 0) <= 0) return false;  // nothing yet: the input goes on
  if ((p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0 && (p.revents & POLLIN) == 0) return true;
  // Readable, yet curses found nothing: either the end of the input (read
  // gives 0, or EIO for a terminal that hung up) or a byte that came just now.
  int flags = fcntl(inFd_, F_GETFL);
  if (flags != -1) fcntl(inFd_, F_SETFL, flags | O_NONBLOCK);
  unsigned char byte = 0;
  ssize_t n = read(inFd_, &byte, 1);
  int error = errno;
  if (flags != -1) fcntl(inFd_, F_SETFL, flags);
  if (n == 1) {
    ungetch(byte);  // read again, through curses, by the next call
    return false;
  }
  if (n == 0) return true;
  return error != EAGAIN && error != EWOULDBLOCK && error != EINTR;
}

bool NcursesTerminal::inputPending() {
  if (!queued_.empty()) return true;
  if (exhausted()) return false;
  TEvent event;
  if (!readEvent(event, 0)) return false;
  // Kept in front of what reading it may have queued behind it.
  queued_.push_front(event);
  return true;
}

bool NcursesTerminal::readEvent(TEvent& event, int waitMs) {
  if (!queued_.empty()) {
    event = queued_.front();
    queued_.pop_front();
    return true;
  }
  if (exhausted()) return false;
  set_term(static_cast<SCREEN*>(screen_));
  wtimeout(stdscr, waitMs);
  wint_t c = 0;
  int kind = wget_wch(stdscr, &c);
  if (kind == ERR) {
    // At the end of its input curses returns at once, every time: without
    // this the program would spin.
    if (inputAtEnd()) ended_ = true;
    return false;
  }
  if (kind == KEY_CODE_YES) return translateKey(static_cast<int>(c), false, event);
  if (c == 27) {
    // Esc alone, or Alt with the key that follows at once.
    wtimeout(stdscr, 0);
    wint_t next = 0;
    int nextKind = wget_wch(stdscr, &next);
    if (nextKind == ERR) {
      event = makeCharEvent(27);
      return true;
    }
    if (nextKind == OK && next == 27) {
      // Two Esc presses; an Alt-prefixed key would have been decoded whole.
      event = makeCharEvent(27);
      queued_.push_back(makeCharEvent(27));
      return true;
    }
    if (nextKind == KEY_CODE_YES) return translateKey(static_cast<int>(next), true, event);
    translateChar(static_cast<char32_t>(next), true, event);
    return true;
  }
  translateChar(static_cast<char32_t>(c), false, event);
  return true;
}

}  // namespace tui
