#include "link/parameters.h"

#include <algorithm>

#include "link/characters.h"

namespace quarnel::link {
namespace {

bool isPrefixCharacter(char c) { return (c >= 33 && c <= 62) || (c >= 96 && c <= 126); }

}  // namespace

InitParameters calculatorParameters(int timeoutSeconds) {
  InitParameters parameters;
  parameters.timeout = std::clamp(timeoutSeconds, 1, 94);
  return parameters;
}

std::string encodeInit(const InitParameters& p) {
  std::string data;
  data += toChar(static_cast<unsigned>(p.maxLength));
  data += toChar(static_cast<unsigned>(p.timeout));
  data += toChar(static_cast<unsigned>(p.padCount));
  data += ctl(p.padChar);
  data += toChar(static_cast<unsigned char>(p.endOfLine));
  data += p.controlPrefix;
  data += p.eighthBitPrefix;
  data += static_cast<char>('0' + p.checkType);
  data += p.repeatPrefix;
  data += toChar(static_cast<unsigned>(p.capabilities));
  return data;
}

InitParameters decodeInit(std::string_view data) {
  // The protocol's defaults for a field left out.
  InitParameters p;
  p.maxLength = 80;
  p.timeout = 5;
  p.eighthBitPrefix = 'N';
  p.checkType = 1;
  p.repeatPrefix = ' ';
  p.capabilities = 0;
  auto field = [&](std::size_t i) { return i < data.size() && data[i] != ' ' ? data[i] : char{0}; };
  if (char c = field(0)) {
    const int length = unChar(c);
    if (length >= 10 && length <= maxPacketLength) p.maxLength = length;
  }
  if (char c = field(1)) {
    if (unChar(c) > 0) p.timeout = unChar(c);
  }
  if (char c = field(2)) p.padCount = std::clamp(unChar(c), 0, 94);
  if (data.size() > 3) {
    const char pad = ctl(data[3]);
    if ((pad >= 0 && pad < 32) || pad == 127) p.padChar = pad;
  }
  if (char c = field(4)) {
    const int eol = unChar(c);
    if (eol > 0 && eol < 32) p.endOfLine = static_cast<char>(eol);
  }
  if (char c = field(5)) {
    if (isPrefixCharacter(c)) p.controlPrefix = c;
  }
  if (char c = field(6)) {
    if (c == 'Y' || c == 'N' || isPrefixCharacter(c)) p.eighthBitPrefix = c;
  }
  if (char c = field(7)) {
    if (c >= '1' && c <= '3') p.checkType = c - '0';
  }
  if (char c = field(8)) p.repeatPrefix = c;
  if (char c = field(9)) p.capabilities = unChar(c);
  return p;
}

Agreement negotiate(const InitParameters& ours, const InitParameters& theirs) {
  Agreement a;
  a.check = ours.checkType == 3 && theirs.checkType == 3 ? CheckType::Crc16 : CheckType::Sum6;
  a.sendLength = std::min(theirs.maxLength, maxPacketLength);
  a.timeout = theirs.timeout > 0 ? theirs.timeout : ours.timeout;
  a.framing = Framing{theirs.padCount, theirs.padChar, theirs.endOfLine};
  char eighthBit = 0;
  if (isPrefixCharacter(theirs.eighthBitPrefix) &&
      (ours.eighthBitPrefix == 'Y' || ours.eighthBitPrefix == theirs.eighthBitPrefix)) {
    eighthBit = theirs.eighthBitPrefix;
  } else if (isPrefixCharacter(ours.eighthBitPrefix) && theirs.eighthBitPrefix == 'Y') {
    eighthBit = ours.eighthBitPrefix;
  }
  // The 8th-bit prefix may not be one of the control prefixes.
  if (eighthBit == ours.controlPrefix || eighthBit == theirs.controlPrefix) eighthBit = 0;
  a.sending = Prefixes{ours.controlPrefix, eighthBit};
  a.receiving = Prefixes{theirs.controlPrefix, eighthBit};
  return a;
}

InitParameters answerTo(const InitParameters& ours, const InitParameters& theirs) {
  InitParameters answer = ours;
  if (theirs.checkType != 3) answer.checkType = 1;
  return answer;
}

}  // namespace quarnel::link
