#include "tui/key_sequences.h"

#include <utility>

#include "tui/keys.h"

namespace tui {

namespace {

// The editing keys with their xterm codes and what Shift and Ctrl make of them.
struct EditKey {
  char final;  // the number before "~", or the final letter of the sequence
  bool numbered;
  std::uint16_t plain;
  std::uint16_t shifted;
  std::uint16_t control;
};
constexpr EditKey editKeys[] = {
    {'2', true, kbIns, kbShiftIns, kbCtrlIns},
    {'3', true, kbDel, kbShiftDel, kbCtrlDel},
    {'5', true, kbPgUp, kbPgUp, kbCtrlPgUp},
    {'6', true, kbPgDn, kbPgDn, kbCtrlPgDn},
    {'H', false, kbHome, kbHome, kbCtrlHome},
    {'F', false, kbEnd, kbEnd, kbCtrlEnd},
    {'A', false, kbUp, kbUp, kbUp},
    {'B', false, kbDown, kbDown, kbDown},
    {'C', false, kbRight, kbRight, kbCtrlRight},
    {'D', false, kbLeft, kbLeft, kbCtrlLeft},
};

// The numbers of F5 to F12 in CSI n ~.
constexpr int f5to12[] = {15, 17, 18, 19, 20, 21, 23, 24};

std::uint16_t editCode(const EditKey& key, std::uint8_t mods) {
  if ((mods & modCtrl) != 0) return key.control;
  return (mods & modShift) != 0 ? key.shifted : key.plain;
}

std::vector<KeySequence> buildSequences() {
  std::vector<KeySequence> all;
  auto add = [&](std::string sequence, std::uint16_t code, std::uint8_t mods) {
    all.push_back({std::move(sequence), code, modifierShift(mods)});
  };
  const std::string csi = "\033[";
  const std::string ss3 = "\033O";
  // Plain function keys.
  for (int n = 1; n <= 4; ++n) {
    add(ss3 + static_cast<char>('P' + n - 1), functionKeyCode(n, 0), 0);
    add(csi + std::to_string(10 + n) + "~", functionKeyCode(n, 0), 0);
  }
  for (int n = 1; n <= 5; ++n)
    add(csi + "[" + static_cast<char>('A' + n - 1), functionKeyCode(n, 0), 0);
  for (int n = 5; n <= 12; ++n) {
    add(csi + std::to_string(f5to12[n - 5]) + "~", functionKeyCode(n, 0), 0);
    // rxvt: Ctrl with a function key ends in "^".
    add(csi + std::to_string(f5to12[n - 5]) + "^", functionKeyCode(n, modCtrl), modCtrl);
  }
  for (int n = 1; n <= 4; ++n)
    add(csi + std::to_string(10 + n) + "^", functionKeyCode(n, modCtrl), modCtrl);
  // Plain editing keys, in every family's form.
  for (const EditKey& key : editKeys) {
    if (key.numbered) {
      add(csi + key.final + "~", key.plain, 0);
      add(csi + key.final + "$", key.shifted, modShift);
      add(csi + key.final + "^", key.control, modCtrl);
    } else {
      add(csi + key.final, key.plain, 0);
      add(ss3 + key.final, key.plain, 0);
    }
  }
  add(csi + "1~", kbHome, 0);
  add(csi + "4~", kbEnd, 0);
  add(csi + "7~", kbHome, 0);
  add(csi + "8~", kbEnd, 0);
  add(csi + "7$", kbHome, modShift);
  add(csi + "8$", kbEnd, modShift);
  add(csi + "7^", kbCtrlHome, modCtrl);
  add(csi + "8^", kbCtrlEnd, modCtrl);
  add(csi + "Z", kbShiftTab, modShift);
  // rxvt's shifted and controlled arrows.
  const std::pair<char, std::uint16_t> arrows[] = {
      {'a', kbUp}, {'b', kbDown}, {'c', kbRight}, {'d', kbLeft}};
  for (const auto& [letter, code] : arrows) add(csi + letter, code, modShift);
  add(ss3 + "a", kbUp, modCtrl);
  add(ss3 + "b", kbDown, modCtrl);
  add(ss3 + "c", kbCtrlRight, modCtrl);
  add(ss3 + "d", kbCtrlLeft, modCtrl);
  // xterm's modified keys: CSI 1 ; m P for F1 to F4, CSI n ; m ~ for F5 to
  // F12 and the numbered editing keys, CSI 1 ; m X for the lettered ones.
  const char* f1to4 = "PQRS";
  for (int m = 2; m <= 8; ++m) {
    auto mods = static_cast<std::uint8_t>(m - 1);
    const std::string suffix = ";" + std::to_string(m);
    for (int n = 1; n <= 4; ++n)
      add(csi + "1" + suffix + f1to4[n - 1], functionKeyCode(n, mods), mods);
    for (int n = 5; n <= 12; ++n) {
      add(csi + std::to_string(f5to12[n - 5]) + suffix + "~", functionKeyCode(n, mods), mods);
    }
    for (const EditKey& key : editKeys) {
      add(key.numbered ? csi + key.final + suffix + "~" : csi + "1" + suffix + key.final,
          editCode(key, mods), mods);
    }
  }
  return all;
}

}  // namespace

std::uint16_t functionKeyCode(int n, std::uint8_t modifiers) {
  int scan;
  if ((modifiers & modAlt) != 0) {
    scan = n <= 10 ? 0x68 + n - 1 : 0x8B + n - 11;
  } else if ((modifiers & modCtrl) != 0) {
    scan = n <= 10 ? 0x5E + n - 1 : 0x89 + n - 11;
  } else if ((modifiers & modShift) != 0) {
    scan = n <= 10 ? 0x54 + n - 1 : 0x87 + n - 11;
  } else {
    scan = n <= 10 ? 0x3B + n - 1 : 0x85 + n - 11;
  }
  return static_cast<std::uint16_t>(scan << 8);
}

std::uint8_t modifierShift(std::uint8_t modifiers) {
  std::uint8_t s = 0;
  if ((modifiers & modShift) != 0) s |= kbShift;
  if ((modifiers & modCtrl) != 0) s |= kbCtrlShift;
  if ((modifiers & modAlt) != 0) s |= kbAltShift;
  return s;
}

const std::vector<KeySequence>& commonKeySequences() {
  static const std::vector<KeySequence> sequences = buildSequences();
  return sequences;
}

}  // namespace tui
