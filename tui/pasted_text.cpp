#include "tui/pasted_text.h"

namespace tui {

namespace {

bool isControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

}  // namespace

std::string textForEditor(std::string_view pasted, std::string_view lineEnd) {
  std::string text;
  text.reserve(pasted.size());
  for (std::size_t i = 0; i < pasted.size(); ++i) {
    const char c = pasted[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < pasted.size() && pasted[i + 1] == '\n') ++i;
      text += lineEnd;
    } else if (c == '\t' || !isControl(c)) {
      text.push_back(c);
    }
  }
  return text;
}

std::string textForOneLine(std::string_view pasted) {
  std::string text;
  for (char c : pasted) {
    if (c == '\r' || c == '\n') break;
    if (!isControl(c)) text.push_back(c);
  }
  return text;
}

}  // namespace tui
