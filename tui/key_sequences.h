#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tui {

/// Modifier bits as the xterm family counts them in its sequences (the
/// parameter m of CSI 1 ; m X is 1 plus these).
enum KeyModifier : std::uint8_t { modShift = 1, modAlt = 2, modCtrl = 4 };

/// The key code of function key n (1 to 12) with the modifiers: Alt, else
/// Ctrl, else Shift, else the plain key.
std::uint16_t functionKeyCode(int n, std::uint8_t modifiers);
/// The event's shift state for the modifiers.
std::uint8_t modifierShift(std::uint8_t modifiers);

/// A sequence a terminal sends for a key, and the key it stands for.
struct KeySequence {
  std::string sequence;
  std::uint16_t keyCode;
  std::uint8_t shift;
};

/// The sequences that the common terminal families send for the function
/// and editing keys, accepted whatever the terminal's description says: a
/// description often lacks some (screen's knows no modified keys), and a
/// terminal multiplexer sends its own forms under any TERM (tmux sends
/// ESC O R for F3 to a program that believes it runs on the Linux console).
///
/// - xterm: F1 to F4 as ESC O P to ESC O S, F5 to F12 as CSI 15 ~ to
///   CSI 24 ~, the cursor keys in both cursor-key modes, and every key with
///   its modifiers (CSI 1 ; m P, CSI n ; m ~, CSI 1 ; m A);
/// - vt220, rxvt and PuTTY: F1 to F4 as CSI 11 ~ to CSI 14 ~, Home and End
///   as CSI 1 ~ / CSI 4 ~ and CSI 7 ~ / CSI 8 ~;
/// - the Linux console: F1 to F5 as CSI [ A to CSI [ E;
/// - rxvt's modified keys: Shift with "$" and Ctrl with "^" in place of
///   "~", the shifted arrows as CSI a to CSI d, Ctrl with them as ESC O a
///   to ESC O d.
///
/// The shifted function keys of rxvt and of the Linux console (CSI 23 ~ to
/// CSI 34 ~) mean different keys in each family and in xterm: they are left
/// to the terminal's own description. No sequence appears twice.
const std::vector<KeySequence>& commonKeySequences();

}  // namespace tui
