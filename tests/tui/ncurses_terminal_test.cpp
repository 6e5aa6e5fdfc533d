// Key decoding of the ncurses backend: the bytes real terminals send, read
// through ncurses from a file, for the terminal types the tests run under.

#include "tui/ncurses_terminal.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace tui {
namespace {

struct Key {
  std::uint16_t keyCode;
  char32_t charCode;
  std::uint8_t shift;
  friend bool operator==(const Key& a, const Key& b) {
    return a.keyCode == b.keyCode && a.charCode == b.charCode && a.shift == b.shift;
  }
};

std::ostream& operator<<(std::ostream& out, const Key& k) {
  return out << std::hex << "{" << k.keyCode << "," << static_cast<unsigned>(k.charCode) << ","
             << static_cast<unsigned>(k.shift) << "}";
}

// The events the terminal reads from these bytes under the terminal type.
// The bytes come through a pipe that stays open, as from a terminal,
// followed by Ctrl-A, which ends the reading; without it (lastIsEsc) the
// reading ends when no key comes for a while, as it must after an Esc alone.
std::vector<TEvent> decodeEvents(const char* term, std::string bytes, bool lastIsEsc = false) {
  if (!lastIsEsc) bytes += '\001';
  int fds[2];
  if (pipe(fds) != 0) return {};
  if (write(fds[1], bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) return {};
  std::FILE* in = fdopen(fds[0], "r");
  std::FILE* out = std::fopen("/dev/null", "w");
  std::vector<TEvent> events;
  {
    NcursesTerminal terminal(term, out, in);
    TEvent event;
    for (int i = 0; i < 40 && terminal.readEvent(event, lastIsEsc ? 300 : 5000); ++i) {
      if (!lastIsEsc && event.what == evKeyDown && event.keyDown.keyCode == 1 &&
          event.keyDown.charCode == 1)
        break;
      events.push_back(event);
    }
  }
  std::fclose(out);
  std::fclose(in);
  close(fds[1]);
  return events;
}

// The keys among those events.
std::vector<Key> decode(const char* term, std::string bytes, bool lastIsEsc = false) {
  std::vector<Key> keys;
  for (const TEvent& event : decodeEvents(term, std::move(bytes), lastIsEsc)) {
    if (event.what == evKeyDown)
      keys.push_back({event.keyDown.keyCode, event.keyDown.charCode, event.keyDown.shift});
  }
  return keys;
}

struct Case {
  const char* name;
  std::string bytes;
  Key key;
};

const std::vector<Case>& commonCases() {
  static const std::vector<Case> cases = {
      {"F3", "\033OR", {kbF3, 0, 0}},
      {"F7", "\033[18~", {kbF7, 0, 0}},
      {"F10", "\033[21~", {kbF10, 0, 0}},
      {"Shift-F6", "\033[17;2~", {kbShiftF6, 0, kbShift}},
      {"Ctrl-F1", "\033[1;5P", {kbCtrlF1, 0, kbCtrlShift}},
      {"Ctrl-F5", "\033[15;5~", {kbCtrlF5, 0, kbCtrlShift}},
      {"Alt-F3 (CSI form)", "\033[1;3R", {kbAltF3, 0, kbAltShift}},
      {"Alt-F3 (Esc prefix)", "\033\033OR", {kbAltF3, 0, kbAltShift}},
      {"Shift-Del", "\033[3;2~", {kbShiftDel, 0, kbShift}},
      {"Shift-Ins", "\033[2;2~", {kbShiftIns, 0, kbShift}},
      {"Ctrl-Ins", "\033[2;5~", {kbCtrlIns, 0, kbCtrlShift}},
      {"Ctrl-Del", "\033[3;5~", {kbCtrlDel, 0, kbCtrlShift}},
      {"Shift-Right", "\033[1;2C", {kbRight, 0, kbShift}},
      {"Alt-X", "\033x", {kbAltX, 0, kbAltShift}},
      {"Alt-1", "\0331", {kbAlt1, 0, kbAltShift}},
      // Home and End as tmux and screen send them, whatever TERM says.
      {"Home (numbered)", "\033[1~", {kbHome, 0, 0}},
      {"End (numbered)", "\033[4~", {kbEnd, 0, 0}},
      {"End (xterm)", "\033OF", {kbEnd, 0, 0}},
      {"Enter", "\r", {kbEnter, 13, 0}},
      {"Backspace", "\177", {kbBack, 8, 0}},
      {"e acute", "\xC3\xA9", {0xE9, U'é', 0}},
  };
  return cases;
}

TEST(NcursesTerminal, DecodesTheKeysUnderScreen) {
  for (const Case& c : commonCases()) {
    EXPECT_EQ(decode("screen", c.bytes), std::vector<Key>{c.key}) << c.name;
  }
  // F1 and F5 as screen's own entry has them.
  EXPECT_EQ(decode("screen", "\033OP\033[15~"), (std::vector<Key>{{kbF1, 0, 0}, {kbF5, 0, 0}}));
  // Esc alone is reported once nothing follows it.
  EXPECT_EQ(decode("screen", "\033", true), (std::vector<Key>{{kbEsc, 27, 0}}));
}

TEST(NcursesTerminal, DecodesTheKeysUnderXterm) {
  for (const Case& c : commonCases()) {
    EXPECT_EQ(decode("xterm-256color", c.bytes), std::vector<Key>{c.key}) << c.name;
  }
}

TEST(NcursesTerminal, TwoEscPressesStayTwoAndAKeyFollowsThem) {
  EXPECT_EQ(decode("screen", "\033\033\033[21~"),
            (std::vector<Key>{{kbEsc, 27, 0}, {kbEsc, 27, 0}, {kbF10, 0, 0}}));
}

TEST(NcursesTerminal, TakesTheKeysOfTheOtherTerminalFamiliesBesideTheDescriptions) {
  // tmux sends its own forms whatever TERM says: F3 under TERM=linux.
  struct FamilyCase {
    const char* term;
    const char* name;
    std::string bytes;
    Key key;
  };
  const FamilyCase cases[] = {
      {"linux", "F3, xterm form", "\033OR", {kbF3, 0, 0}},
      {"linux", "F3, vt220 form", "\033[13~", {kbF3, 0, 0}},
      {"linux", "F3, own form", "\033[[C", {kbF3, 0, 0}},
      {"linux", "Ctrl-F5, xterm form", "\033[15;5~", {kbCtrlF5, 0, kbCtrlShift}},
      {"linux", "Shift-Del, xterm form", "\033[3;2~", {kbShiftDel, 0, kbShift}},
      {"screen", "F3, Linux console form", "\033[[C", {kbF3, 0, 0}},
      {"screen", "F1, vt220 form", "\033[11~", {kbF1, 0, 0}},
      {"xterm-256color", "F3, vt220 form", "\033[13~", {kbF3, 0, 0}},
      {"screen", "Ctrl-F5, rxvt form", "\033[15^", {kbCtrlF5, 0, kbCtrlShift}},
      {"screen", "Shift-Home, rxvt form", "\033[7$", {kbHome, 0, kbShift}},
      {"screen", "Ctrl-Del, rxvt form", "\033[3^", {kbCtrlDel, 0, kbCtrlShift}},
      {"screen", "Shift-Right, rxvt form", "\033[c", {kbRight, 0, kbShift}},
      {"screen", "Ctrl-Left, rxvt form", "\033Od", {kbCtrlLeft, 0, kbCtrlShift}},
  };
  for (const FamilyCase& c : cases) {
    EXPECT_EQ(decode(c.term, c.bytes), std::vector<Key>{c.key}) << c.term << ": " << c.name;
  }
}

TEST(NcursesTerminal, DropsSequencesNobodyKnowsWhole) {
  const std::vector<Key> letters = {{'a', U'a', 0}, {'b', U'b', 0}, {'c', U'c', 0}, {'d', U'd', 0}};
  // ESC [ 2 5 ~ is Shift-F1 on the Linux console, a key of no other family.
  for (const char* term : {"screen", "xterm-256color"}) {
    EXPECT_EQ(decode(term, "a\033[25~b\033[99;9~c\033Ozd"), letters) << term;
  }
  EXPECT_EQ(decode("linux", "a\033[99~b\033[1;9Zc\033Ozd"), letters);
  // Alt-[ and Alt-O typed alone stay keys.
  EXPECT_EQ(decode("screen", "\033[", true), (std::vector<Key>{{'[', U'[', kbAltShift}}));
}

TEST(NcursesTerminal, ABracketedPasteIsOneEvent) {
  for (const char* term : {"screen", "xterm-256color", "linux"}) {
    const std::vector<TEvent> events =
        decodeEvents(term, "x\033[200~  A=0 A\r\tRTN\033[A\r\033[201~y");
    ASSERT_EQ(events.size(), 3u) << term;
    EXPECT_EQ(events[0].keyDown.charCode, U'x') << term;
    EXPECT_EQ(events[1].what, evPaste) << term;
    // A key's sequence inside the paste is not a key press: it is left out.
    EXPECT_EQ(events[1].pasted, "  A=0 A\r\tRTN\r") << term;
    EXPECT_EQ(events[2].keyDown.charCode, U'y') << term;
  }
}

// A terminal reading from a pipe; the test writes into it and may close it.
struct PipeTerminal {
  PipeTerminal() {
    if (pipe(fds) != 0) ADD_FAILURE() << "pipe";
    in = fdopen(fds[0], "r");
    out = std::fopen("/dev/null", "w");
    terminal = std::make_unique<NcursesTerminal>("screen", out, in);
  }
  ~PipeTerminal() {
    terminal.reset();
    std::fclose(out);
    std::fclose(in);
    closeWriter();
  }
  void write(const std::string& bytes) {
    ASSERT_EQ(::write(fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void closeWriter() {
    if (fds[1] >= 0) close(fds[1]);
    fds[1] = -1;
  }
  int fds[2] = {-1, -1};
  std::FILE* in = nullptr;
  std::FILE* out = nullptr;
  std::unique_ptr<NcursesTerminal> terminal;
};

TEST(NcursesTerminal, TheEndOfTheInputIsTheEndForGood) {
  {
    std::FILE* in = std::fopen("/dev/null", "r");
    std::FILE* out = std::fopen("/dev/null", "w");
    {
      NcursesTerminal terminal("screen", out, in);
      TEvent event;
      EXPECT_FALSE(terminal.readEvent(event, 50));
      EXPECT_TRUE(terminal.exhausted()) << "/dev/null";
      EXPECT_FALSE(terminal.inputPending());
    }
    std::fclose(out);
    std::fclose(in);
  }
  PipeTerminal p;
  p.write("a");
  p.closeWriter();
  TEvent event;
  ASSERT_TRUE(p.terminal->readEvent(event, 1000));
  EXPECT_EQ(event.keyDown.charCode, U'a');
  EXPECT_FALSE(p.terminal->exhausted());
  EXPECT_FALSE(p.terminal->readEvent(event, 50));
  EXPECT_TRUE(p.terminal->exhausted()) << "closed pipe";
}

TEST(NcursesTerminal, TellsWhetherInputIsWaiting) {
  PipeTerminal p;
  EXPECT_FALSE(p.terminal->inputPending());
  p.write("ab");
  EXPECT_TRUE(p.terminal->inputPending());
  TEvent event;
  ASSERT_TRUE(p.terminal->readEvent(event, 0));
  EXPECT_EQ(event.keyDown.charCode, U'a');
  EXPECT_TRUE(p.terminal->inputPending());
  ASSERT_TRUE(p.terminal->readEvent(event, 0));
  EXPECT_EQ(event.keyDown.charCode, U'b');
  EXPECT_FALSE(p.terminal->inputPending());
  EXPECT_FALSE(p.terminal->exhausted());  // the writer is still there
}

TEST(NcursesTerminal, SigHupEndsTheInput) {
  PipeTerminal p;
  std::raise(SIGHUP);
  TEvent event;
  EXPECT_FALSE(p.terminal->readEvent(event, 50));
  EXPECT_TRUE(p.terminal->exhausted());
}

// What the terminal writes for a screen of each cursor shape in turn and
// for its end, under the terminal type; the input is a pipe that stays
// open.
std::string cursorOutput(const char* term, const std::vector<CursorShape>& shapes) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  std::FILE* in = fdopen(fds[0], "r");
  std::FILE* out = std::tmpfile();
  {
    NcursesTerminal terminal(term, out, in);
    Screen screen(10, 3);
    for (CursorShape shape : shapes) {
      screen.setCursor(TPoint{2, 1}, true, shape);
      terminal.show(screen);
    }
  }
  std::fflush(out);
  std::rewind(out);
  std::string written;
  for (int c = std::fgetc(out); c != EOF; c = std::fgetc(out))
    written.push_back(static_cast<char>(c));
  std::fclose(out);
  std::fclose(in);
  close(fds[1]);
  return written;
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(NcursesTerminal, ShowsTheCursorShape) {
  // xterm: "very visible" (cvvis) for the block, the normal cursor (cnorm)
  // for the underline, and the shapes themselves through Ss (blinking block
  // 1, blinking underline 3), put back with Se at the end.
  std::string xterm = cursorOutput("xterm-256color", {CursorShape::block});
  EXPECT_TRUE(contains(xterm, "\033[?12;25h")) << "cvvis";
  EXPECT_TRUE(contains(xterm, "\033[1 q")) << "block";
  EXPECT_TRUE(contains(xterm, "\033[2 q")) << "Se at the end";
  EXPECT_FALSE(contains(xterm, "\033[3 q"));
  xterm = cursorOutput("xterm-256color", {CursorShape::underline});
  EXPECT_TRUE(contains(xterm, "\033[3 q")) << "underline";
  EXPECT_FALSE(contains(xterm, "\033[?12;25h"));
  EXPECT_FALSE(contains(xterm, "\033[1 q"));
  // The shape is sent when it changes only.
  xterm = cursorOutput("xterm-256color",
                       {CursorShape::underline, CursorShape::underline, CursorShape::block});
  EXPECT_EQ(xterm.find("\033[3 q"), xterm.rfind("\033[3 q"));
  EXPECT_TRUE(contains(xterm, "\033[1 q"));
  // screen has a very visible cursor but no Ss.
  std::string screen = cursorOutput("screen", {CursorShape::block});
  EXPECT_TRUE(contains(screen, "\033[34l")) << "cvvis";
  EXPECT_FALSE(contains(screen, " q"));
  // vt100 has neither: the cursor just shows, nothing fails.
  std::string vt100 = cursorOutput("vt100", {CursorShape::block, CursorShape::underline});
  EXPECT_FALSE(contains(vt100, " q"));
  EXPECT_FALSE(vt100.empty()) << "the screen is still drawn";
}

}  // namespace
}  // namespace tui
