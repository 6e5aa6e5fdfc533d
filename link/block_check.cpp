#include "link/block_check.h"

#include "link/characters.h"

namespace quarnel::link {

std::uint16_t kermitCrc(std::string_view bytes) {
  std::uint16_t crc = 0;
  for (char c : bytes) {
    crc ^= static_cast<std::uint8_t>(c);
    for (int bit = 0; bit < 8; ++bit) {
      crc = (crc & 1) != 0 ? static_cast<std::uint16_t>((crc >> 1) ^ 0x8408)
                           : static_cast<std::uint16_t>(crc >> 1);
    }
  }
  return crc;
}

std::string blockCheck(std::string_view covered, CheckType type) {
  if (type == CheckType::Crc16) {
    const unsigned crc = kermitCrc(covered);
    return {toChar((crc >> 12) & 0x0F), toChar((crc >> 6) & 0x3F), toChar(crc & 0x3F)};
  }
  unsigned sum = 0;
  for (char c : covered) sum += static_cast<std::uint8_t>(c);
  // The two bits above the six that are sent are folded into them.
  return {toChar((sum + ((sum & 0xC0) >> 6)) & 0x3F)};
}

}  // namespace quarnel::link
