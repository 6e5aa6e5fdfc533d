#include "asm/disassembler_input.h"

#include <cstdio>
#include <utility>

#include "asm/nibble_image.h"
#include "base/ascii.h"

namespace quarnel {
namespace {

constexpr std::string_view objectHeader = "HPHP48-M";
constexpr std::string_view codePrologDigits = "CCD20";  // 02DCC, least significant first
constexpr std::size_t prologAddress = 16;
constexpr std::size_t lengthAddress = 21;
constexpr std::size_t bodyAddress = 26;
constexpr std::size_t lengthDigits = 5;

DisassemblyInput failure(std::string message) {
  DisassemblyInput input;
  input.message = std::move(message);
  return input;
}

bool isHexCharacter(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

}  // namespace

DisassemblyInput readObjectBytes(std::string_view bytes) {
  if (bytes.substr(0, objectHeader.size()) != objectHeader) {
    return failure("Ce fichier n'est pas un objet HP48 : l'en-tête HPHP48-M manque");
  }
  // Two digits a byte, low half first; written in place (an object may hold
  // tens of thousands of bytes).
  std::string digits(bytes.size() * 2, '0');
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto value = static_cast<unsigned char>(bytes[i]);
    digits[2 * i] = hexDigitCharacters[value & 15u];
    digits[2 * i + 1] = hexDigitCharacters[value >> 4];
  }
  if (digits.size() < bodyAddress) {
    return failure("Objet tronqué : le prologue ou le champ de longueur manque");
  }
  if (digits.compare(prologAddress, codePrologDigits.size(), codePrologDigits) != 0) {
    return failure("Ce fichier ne contient pas un objet de code (prologue 02DCC attendu)");
  }
  std::size_t length = 0;
  for (std::size_t i = lengthDigits; i-- > 0;)
    length = length * 16 + hexValue(digits[lengthAddress + i]);
  if (length < lengthDigits) {
    return failure("Champ de longueur incorrect : " + std::to_string(length) +
                   " quartets, moins que le champ lui-même");
  }
  const std::size_t end = lengthAddress + length;
  if (end > digits.size()) {
    return failure("Le champ de longueur (" + std::to_string(length) +
                   " quartets) dépasse la fin du fichier");
  }
  // The assembler writes the digits two to a byte, a last odd one with 0 in
  // the high half, and nothing after them.
  if (digits.size() - end >= 2) {
    return failure("Octets en trop après la fin de l'objet de code");
  }
  if (end < digits.size() && digits[end] != '0') {
    return failure("Le dernier demi-octet après l'objet de code n'est pas nul");
  }
  DisassemblyInput input;
  input.valid = true;
  digits.resize(end);
  digits.erase(0, bodyAddress);
  input.digits = std::move(digits);
  input.firstAddress = static_cast<std::uint32_t>(bodyAddress);
  return input;
}

DisassemblyInput readHexText(std::string_view text) {
  DisassemblyInput input;
  input.digits.reserve(text.size());
  std::size_t line = 1;
  for (char c : text) {
    if (isHexCharacter(c)) {
      input.digits += asciiUpperCase(c);
    } else if (c == '\n') {
      ++line;
    } else if (c != ' ' && c != '\t' && c != '\r') {
      char shown[8];
      std::snprintf(shown, sizeof shown,
                    static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126
                        ? "\\x%02X"
                        : "%c",
                    static_cast<unsigned char>(c));
      return failure("Caractère « " + std::string(shown) +
                     " » qui n'est pas un chiffre hexadécimal, ligne " + std::to_string(line));
    }
  }
  input.valid = true;
  return input;
}

}  // namespace quarnel
