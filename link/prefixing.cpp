#include "link/prefixing.h"

#include "link/characters.h"

namespace quarnel::link {
namespace {

// The characters one byte takes in a packet. A decoder compares the low
// seven bits of a character with the prefixes, so a byte whose low bits are
// a prefix is prefixed too.
std::size_t encodeByte(std::uint8_t byte, const Prefixes& prefixes, char out[3]) {
  std::size_t n = 0;
  if (prefixes.eighthBit != 0 && (byte & 0x80) != 0) {
    out[n++] = prefixes.eighthBit;
    byte &= 0x7F;
  }
  const char low = static_cast<char>(byte & 0x7F);
  char c = static_cast<char>(byte);
  if (low < 32 || low == 127) {
    out[n++] = prefixes.control;
    c = ctl(c);
  } else if (low == prefixes.control || (prefixes.eighthBit != 0 && low == prefixes.eighthBit)) {
    out[n++] = prefixes.control;
  }
  out[n++] = c;
  return n;
}

}  // namespace

std::size_t encodeData(std::string_view bytes, std::size_t capacity, const Prefixes& prefixes,
                       std::string& data) {
  std::size_t taken = 0;
  char piece[3];
  for (char c : bytes) {
    const std::size_t n = encodeByte(static_cast<std::uint8_t>(c), prefixes, piece);
    if (data.size() + n > capacity) break;
    data.append(piece, n);
    ++taken;
  }
  return taken;
}

std::optional<std::string> encodeAll(std::string_view bytes, std::size_t capacity,
                                     const Prefixes& prefixes) {
  std::string data;
  if (encodeData(bytes, capacity, prefixes, data) != bytes.size()) return std::nullopt;
  return data;
}

std::optional<std::string> decodeData(std::string_view data, const Prefixes& prefixes) {
  std::string bytes;
  bytes.reserve(data.size());
  for (std::size_t i = 0; i < data.size(); ++i) {
    std::uint8_t high = 0;
    char c = data[i];
    if (prefixes.eighthBit != 0 && c == prefixes.eighthBit) {
      if (++i == data.size()) return std::nullopt;
      high = 0x80;
      c = data[i];
    }
    if ((c & 0x7F) == prefixes.control) {
      if (++i == data.size()) return std::nullopt;
      c = data[i];
      const std::uint8_t low = static_cast<std::uint8_t>(c) & 0x7F;
      // A prefixed character in the range of the controls' images stands
      // for the control; any other stands for itself (a prefix).
      if ((low >= 64 && low < 96) || low == 63) c = ctl(c);
    }
    bytes += static_cast<char>(static_cast<std::uint8_t>(c) | high);
  }
  return bytes;
}

}  // namespace quarnel::link
