#include "cli/terminal_text.h"

#include <cstdint>

#include "asm/text_helpers.h"
#include "base/code_page_437.h"

namespace quarnel::cli {
namespace {

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// A control byte, DEL or a byte of the upper half as the code page 437
// character it stands for; any other as it is.
void appendPicture(std::string& out, std::uint8_t byte) {
  if (byte < 0x20 || byte >= 0x7F) {
    appendUtf8(out, codePage437[byte]);
  } else {
    out += static_cast<char>(byte);
  }
}

// U+0080 to U+009F, two bytes each: terminals may act on them.
bool isC1Control(std::string_view sequence) {
  return sequence.size() == 2 && static_cast<std::uint8_t>(sequence[0]) == 0xC2 &&
         static_cast<std::uint8_t>(sequence[1]) < 0xA0;
}

}  // namespace

std::string terminalText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<std::uint8_t>(text[i]);
    if (byte == '\r') {
      out += '\n';
      ++i;
    } else if (byte == '\t' || (byte >= 0x20 && byte < 0x7F)) {
      out += static_cast<char>(byte);
      ++i;
    } else {
      const std::size_t length = byte >= 0x80 ? characterLength(text, i) : 1;
      const std::string_view sequence = text.substr(i, length);
      if (length > 1 && !isC1Control(sequence)) {
        out += sequence;
        i += length;
      } else {
        appendPicture(out, byte);
        ++i;
      }
    }
  }
  return out;
}

}  // namespace quarnel::cli
