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

#include "tui/key_sequences.h"
#include "tui/osc52.h"
#include "tui/text.h"

namespace tui {

namespace {

// Esc alone is reported after this many milliseconds without a following byte.
constexpr int escDelayMs = 25;
// A paste whose end marker has not come after this long pause is taken as
// it is (a terminal that lost it).
constexpr int pasteGapMs = 1000;
// Two presses at the same place within this time make a double click.
constexpr auto doubleClickTime = std::chrono::milliseconds(300);

// Colour numbers of curses for the PC colours 0 to 7.
constexpr short cursesColor[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                  COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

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

}  // namespace

void setUpLocale() {
  const char* result = std::setlocale(LC_ALL, "");
  const char* codeset = result != nullptr ? nl_langinfo(CODESET) : nullptr;
  bool utf8 =
      codeset != nullptr && (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0);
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
  refuseWithoutCursorAddressing();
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
  refuseWithoutCursorAddressing();
  start();
}

void NcursesTerminal::refuseWithoutCursorAddressing() {
  // A full-screen program on a terminal that cannot place its cursor (dumb,
  // a printing terminal) would only scroll garbage: it stops at once,
  // before anything is drawn or any mode is changed.
  set_term(static_cast<SCREEN*>(screen_));
  if (isStringCapability(tigetstr("cup"))) return;
  const char* name = termname();
  std::fprintf(stderr,
               "quarnel: the terminal \"%s\" cannot place the cursor; run quarnel in a "
               "full-screen terminal (TERM=xterm, screen, tmux, linux, ...)\n",
               name != nullptr ? name : "");
  delscreen(static_cast<SCREEN*>(screen_));
  screen_ = nullptr;
  std::exit(1);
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
    enterModes();
  }
  defineExtraKeys();
  const char* term = termname();
  osc52_ = ownsTerminal_ &&
           terminalTakesOsc52(std::getenv("QUARNEL_OSC52"), term, std::getenv("TMUX") != nullptr,
                              isStringCapability(tigetstr("Ms")));
}

void NcursesTerminal::copyToClipboard(std::string_view text) {
  if (!osc52_ || text.size() > maxOsc52Text) return;
  const std::string sequence = osc52Sequence(text);
  std::fwrite(sequence.data(), 1, sequence.size(), out_);
  std::fflush(out_);
}

NcursesTerminal::~NcursesTerminal() {
  set_term(static_cast<SCREEN*>(screen_));
  if (ownsTerminal_) leaveModes();
  resetCursorStyle();
  curs_set(1);
  endwin();
  delscreen(static_cast<SCREEN*>(screen_));
  releaseHangUp();
}

void NcursesTerminal::enterModes() {
  // Report motion while a button is held (drag tracking), and mark pasted
  // text (bracketed paste), so that a paste is one insertion and not keys.
  // A terminal that knows neither mode ignores the requests.
  std::fputs("\033[?1002h\033[?2004h", out_);
  std::fflush(out_);
}

void NcursesTerminal::leaveModes() {
  std::fputs("\033[?2004l\033[?1002l", out_);
  std::fflush(out_);
}

void NcursesTerminal::defineExtraKeys() {
  // The terminal's description decodes its own keys; the sequences of the
  // other common families are added beside them, as keys of our own where
  // the description does not use them already.
  int next = KEY_MAX + 1;
  for (const KeySequence& key : commonKeySequences()) {
    const KeyMeaning meaning{key.keyCode, key.shift};
    const int known = key_defined(key.sequence.c_str());
    if (known > KEY_MAX) {
      // An extended key of the description (kDC5 and the like).
      extraKeys_[known] = meaning;
      continue;
    }
    if (known > 0) continue;  // a standard key code, decoded by translateKey
    while (has_key(next) || extraKeys_.count(next) != 0) ++next;
    if (define_key(key.sequence.c_str(), next) == OK) extraKeys_[next] = meaning;
    ++next;
  }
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
      Cell& old = shown_[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                         static_cast<std::size_t>(x)];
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
  if (ownsTerminal_) leaveModes();
  def_prog_mode();
  endwin();
}

void NcursesTerminal::resume() {
  set_term(static_cast<SCREEN*>(screen_));
  reset_prog_mode();
  if (ownsTerminal_) enterModes();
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
    case 13:
      event = makeCharEvent(13);
      return;
    case 9:
      event = makeCharEvent(9);
      return;
    case 8:
    case 127:
      event = makeCharEvent(8);
      return;
    default:
      break;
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
    event = makeKeyEvent(keyCode, static_cast<std::uint8_t>(shift | modifierShift(mods)));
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
    event = makeKeyEvent(functionKeyCode(n, m), modifierShift(m));
    return true;
  }
  switch (code) {
    case KEY_UP:
      return make(kbUp, 0);
    case KEY_DOWN:
      return make(kbDown, 0);
    case KEY_LEFT:
      return make(kbLeft, 0);
    case KEY_RIGHT:
      return make(kbRight, 0);
    case KEY_HOME:
      return make(kbHome, 0);
    case KEY_END:
      return make(kbEnd, 0);
    case KEY_PPAGE:
      return make(kbPgUp, 0);
    case KEY_NPAGE:
      return make(kbPgDn, 0);
    case KEY_IC:
      return make(kbIns, 0);
    case KEY_DC:
      return make(kbDel, 0);
    case KEY_BACKSPACE:
      return make(kbBack, 0);
    case KEY_ENTER:
      return make(kbEnter, 0);
    case KEY_BTAB:
      return make(kbShiftTab, kbShift);
    case KEY_SLEFT:
      return make(kbLeft, kbShift);
    case KEY_SRIGHT:
      return make(kbRight, kbShift);
    case KEY_SR:
      return make(kbUp, kbShift);
    case KEY_SF:
      return make(kbDown, kbShift);
    case KEY_SHOME:
      return make(kbHome, kbShift);
    case KEY_SEND:
      return make(kbEnd, kbShift);
    case KEY_SIC:
      return make(kbShiftIns, kbShift);
    case KEY_SDC:
      return make(kbShiftDel, kbShift);
    case KEY_MOUSE:
      return translateMouse(event);
    case KEY_RESIZE:
      return false;  // size() reports the new size
    default:
      break;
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
    return makeMouseEvent(what, where, buttons, shift);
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
    event = std::move(queued_.front());
    queued_.pop_front();
    return true;
  }
  if (exhausted()) return false;
  set_term(static_cast<SCREEN*>(screen_));
  std::vector<DecodedInput> decoded;
  for (;;) {
    // While a sequence or a paste is under way its rest comes at once; a
    // pause settles it (an Esc alone is the Esc key).
    const int wait = !decoder_.busy() ? waitMs : decoder_.pasting() ? pasteGapMs : escDelayMs;
    wtimeout(stdscr, wait);
    wint_t c = 0;
    const int kind = wget_wch(stdscr, &c);
    if (kind == ERR) {
      if (decoder_.busy()) {
        decoder_.pause(decoded);
        if (takeDecoded(decoded, event)) return true;
        continue;
      }
      // At the end of its input curses returns at once, every time: without
      // this the program would spin.
      if (inputAtEnd()) ended_ = true;
      return false;
    }
    if (kind == KEY_CODE_YES) {
      const InputDecoder::KeyUse use = decoder_.feedKey(decoded);
      if (use == InputDecoder::KeyUse::dropped) continue;
      TEvent key;
      const bool isKey =
          translateKey(static_cast<int>(c), use == InputDecoder::KeyUse::withAlt, key);
      if (!takeDecoded(decoded, event)) {
        event = std::move(key);
        return isKey;
      }
      if (isKey) queued_.push_back(std::move(key));
      return true;
    }
    decoder_.feed(static_cast<char32_t>(c), decoded);
    if (takeDecoded(decoded, event)) return true;
  }
}

bool NcursesTerminal::takeDecoded(std::vector<DecodedInput>& decoded, TEvent& event) {
  if (decoded.empty()) return false;
  for (std::size_t i = 0; i < decoded.size(); ++i) {
    DecodedInput& input = decoded[i];
    TEvent e;
    switch (input.kind) {
      case DecodedInput::Kind::character:
        translateChar(input.c, false, e);
        break;
      case DecodedInput::Kind::altCharacter:
        translateChar(input.c, true, e);
        break;
      case DecodedInput::Kind::escape:
        e = makeCharEvent(27);
        break;
      case DecodedInput::Kind::paste:
        e = makePasteEvent(std::move(input.text));
        break;
    }
    if (i == 0) {
      event = std::move(e);
    } else {
      queued_.push_back(std::move(e));
    }
  }
  decoded.clear();
  return true;
}

}  // namespace tui
