#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quarnel::link {

/// The prefixes of one direction of a transfer: the control prefix the
/// sender uses, and the 8th-bit prefix when both sides agreed on one
/// (0: bytes with the high bit set go as they are, the line being 8-bit).
struct Prefixes {
  char control = '#';
  char eighthBit = 0;
};

/// Encodes bytes into packet data of at most capacity characters, never
/// splitting the prefixed form of a byte. Returns how many bytes went in.
std::size_t encodeData(std::string_view bytes, std::size_t capacity, const Prefixes& prefixes,
                       std::string& data);

/// The whole text encoded (a file name, a server command's argument);
/// nothing when it does not fit capacity.
std::optional<std::string> encodeAll(std::string_view bytes, std::size_t capacity,
                                     const Prefixes& prefixes);

/// Decodes a packet's data field; nothing when a prefix ends the field.
std::optional<std::string> decodeData(std::string_view data, const Prefixes& prefixes);

}  // namespace quarnel::link
