/*
 * Keeps the clipboard text in one function-local static, created empty on first use.
 */
#include "tui/clipboard.h"

namespace tui {

namespace {

std::string& store() {
  static std::string text;
  return text;
}

}  // namespace

const std::string& clipboardText() { return store(); }

void setClipboardText(std::string_view text) { store() = std::string(text); }

}  // namespace tui
