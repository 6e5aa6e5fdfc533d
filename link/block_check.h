#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quarnel::link {

/// The two block checks the calculator's Kermit knows: type 1, a 6-bit
/// folded sum in one character, and type 3, the 16-bit CRC-CCITT of Kermit
/// in three characters.
enum class CheckType : std::uint8_t { Sum6 = 1, Crc16 = 3 };

/// Characters a block check of the type takes at the end of a packet.
constexpr std::size_t checkLength(CheckType type) { return type == CheckType::Crc16 ? 3 : 1; }

/// The CRC-CCITT as Kermit computes it: polynomial x^16 + x^12 + x^5 + 1,
/// bits taken low first, starting from 0.
std::uint16_t kermitCrc(std::string_view bytes);

/// The block check characters of the covered text (from the length field
/// through the last data character), printable.
std::string blockCheck(std::string_view covered, CheckType type);

}  // namespace quarnel::link
