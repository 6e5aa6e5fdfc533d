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

// The keys ncurses decodes from these bytes under the terminal type. The
// bytes come through a pipe that stays open, as from a terminal, followed
// by Ctrl-A, which ends the reading; without it (lastIsEsc) the reading ends
// when no key comes for a while, as it must after an Esc alone.
std::vector<Key> decode(const char* term, std::string bytes, bool lastIsEsc = false) {
  if (!lastIsEsc) bytes += '\001';
  int fds[2];
  if (pipe(fds) != 0) return {};
  if (write(fds[1], bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) return {};
  std::FILE* in = fdopen(fds[0], "r");
  std::FILE* out = std::fopen("/dev/null", "w");
  std::vector<Key> keys;
  {
    NcursesTerminal terminal(term, out, in);
    TEvent event;
    for (int i = 0; i < 40 && terminal.readEvent(event, lastIsEsc ? 300 : 5000); ++i) {
      if (!lastIsEsc && event.keyDown.keyCode == 1 && event.keyDown.charCode == 1) break;
      keys.push_back({event.keyDown.keyCode, event.keyDown.charCode, event.keyDown.shift});
    }
  }
  std::fclose(out);
  std::fclose(in);
  close(fds[1]);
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

}  // namespace
}  // namespace tui
