#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tui {

/// Texts longer than this (in bytes) are not sent to the terminal's
/// clipboard: terminals cap what they take, and a megabyte of escape
/// sequence would stall a slow line.
constexpr std::size_t maxOsc52Text = 1 << 20;

/// The standard base64 form of the bytes (with "=" padding).
std::string base64(std::string_view bytes);

/// The sequence that puts the text into the terminal's clipboard:
/// ESC ] 52 ; c ; BASE64 BEL.
std::string osc52Sequence(std::string_view text);

/// Whether the terminal takes the clipboard sequence, so that it is sent at
/// all (a terminal that does not know it may show it as text):
/// - `override`, the environment variable QUARNEL_OSC52, decides when set:
///   "1", "on", "yes" send it, "0", "off", "no" never do;
/// - else a description that declares the sequence (terminfo's Ms) takes it;
/// - else the families known to take it: TERM xterm* (xterm and its
///   descendants, which take it or ignore it silently), alacritty*, foot*,
///   wezterm*, and tmux* or screen* inside tmux (`insideTmux`: TMUX is
///   set), which keeps it when its option set-clipboard is on and swallows
///   it otherwise.
bool terminalTakesOsc52(const char* override, const char* term, bool insideTmux, bool describedMs);

}  // namespace tui
