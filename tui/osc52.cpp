#include "tui/osc52.h"

namespace tui {

namespace {

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::string base64(std::string_view bytes) {
  static constexpr char digits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                       static_cast<unsigned char>(bytes[i + 1]) << 8 |
                       static_cast<unsigned char>(bytes[i + 2]);
    out += {digits[v >> 18], digits[(v >> 12) & 63], digits[(v >> 6) & 63], digits[v & 63]};
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (rest == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += {digits[v >> 18], digits[(v >> 12) & 63], rest == 2 ? digits[(v >> 6) & 63] : '=', '='};
  }
  return out;
}

std::string osc52Sequence(std::string_view text) { return "\033]52;c;" + base64(text) + "\a"; }

bool terminalTakesOsc52(const char* override, const char* term, bool insideTmux, bool describedMs) {
  if (override != nullptr && *override != '\0') {
    const std::string_view value = override;
    for (std::string_view yes : {"1", "on", "yes"}) {
      if (value == yes) return true;
    }
    for (std::string_view no : {"0", "off", "no"}) {
      if (value == no) return false;
    }
  }
  if (describedMs) return true;
  const std::string_view name = term != nullptr ? term : "";
  for (std::string_view family : {"xterm", "alacritty", "foot", "wezterm"}) {
    if (startsWith(name, family)) return true;
  }
  return insideTmux && (startsWith(name, "tmux") || startsWith(name, "screen"));
}

}  // namespace tui
