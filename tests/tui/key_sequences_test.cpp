#include "tui/key_sequences.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tui/keys.h"

namespace tui {
namespace {

TEST(KeySequences, EachFamilysFormOfTheKeys) {
  std::map<std::string, KeySequence> table;
  for (const KeySequence& k : commonKeySequences()) table.emplace(k.sequence, k);
  struct Case {
    const char* family;
    std::string sequence;
    std::uint16_t keyCode;
    std::uint8_t shift;
  };
  const Case cases[] = {
      {"xterm F3", "\033OR", kbF3, 0},
      {"vt220 F3", "\033[13~", kbF3, 0},
      {"Linux console F3", "\033[[C", kbF3, 0},
      {"Linux console F5", "\033[[E", kbF5, 0},
      {"F10", "\033[21~", kbF10, 0},
      {"xterm Shift-F6", "\033[17;2~", kbShiftF6, kbShift},
      {"xterm Ctrl-F5", "\033[15;5~", kbCtrlF5, kbCtrlShift},
      {"rxvt Ctrl-F5", "\033[15^", kbCtrlF5, kbCtrlShift},
      {"xterm Alt-F3", "\033[1;3R", kbAltF3, kbAltShift},
      {"xterm Shift-Del", "\033[3;2~", kbShiftDel, kbShift},
      {"rxvt Shift-Del", "\033[3$", kbShiftDel, kbShift},
      {"rxvt Ctrl-Ins", "\033[2^", kbCtrlIns, kbCtrlShift},
      {"vt220 Home", "\033[1~", kbHome, 0},
      {"rxvt End", "\033[8~", kbEnd, 0},
      {"rxvt Ctrl-Home", "\033[7^", kbCtrlHome, kbCtrlShift},
      {"rxvt Shift-Up", "\033[a", kbUp, kbShift},
      {"rxvt Ctrl-Right", "\033Oc", kbCtrlRight, kbCtrlShift},
      {"xterm Ctrl-PgDn", "\033[6;5~", kbCtrlPgDn, kbCtrlShift},
      {"application-mode Left", "\033OD", kbLeft, 0},
      {"Shift-Tab", "\033[Z", kbShiftTab, kbShift},
  };
  for (const Case& c : cases) {
    auto found = table.find(c.sequence);
    ASSERT_NE(found, table.end()) << c.family;
    EXPECT_EQ(found->second.keyCode, c.keyCode) << c.family;
    EXPECT_EQ(found->second.shift, c.shift) << c.family;
  }
  // The shifted function keys of rxvt and the Linux console differ from
  // family to family: they are left to the terminal's description, and the
  // paste markers are never keys.
  for (const char* left :
       {"\033[25~", "\033[26~", "\033[28~", "\033[34~", "\033[200~", "\033[201~"})
    EXPECT_EQ(table.count(left), 0u) << left + 1;
}

TEST(KeySequences, NoSequenceTwiceNorAPrefixOfAnother) {
  // A prefix would leave the longer one to a timing guess.
  const std::vector<KeySequence>& all = commonKeySequences();
  for (std::size_t i = 0; i < all.size(); ++i) {
    EXPECT_GE(all[i].sequence.size(), 3u);
    EXPECT_EQ(all[i].sequence[0], '\033');
    for (std::size_t j = 0; j < all.size(); ++j) {
      if (i == j) continue;
      EXPECT_NE(all[j].sequence.compare(0, all[i].sequence.size(), all[i].sequence), 0)
          << all[i].sequence.substr(1) << " and " << all[j].sequence.substr(1);
    }
  }
}

}  // namespace
}  // namespace tui
