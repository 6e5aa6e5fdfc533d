#include "tui/clipboard.h"

#include "tui/application.h"
#include "tui/text.h"

namespace tui {

namespace {

std::string& store() {
  static std::string text;
  return text;
}

}  // namespace

const std::string& clipboardText() { return store(); }

void setClipboardText(std::string_view text) { store() = std::string(text); }

void copyToTerminalClipboard(std::string_view text) {
  if (TProgram::application == nullptr) return;
  std::string utf8;
  utf8.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const DecodedChar d = decodeChar(text, at);
    if (d.valid) {
      utf8.append(text.substr(at, d.length));
    } else {
      utf8 += encodeUtf8(cp437ToUnicode(static_cast<std::uint8_t>(text[at])));
    }
    at += d.length;
  }
  TProgram::application->terminal().copyToClipboard(utf8);
}

}  // namespace tui
