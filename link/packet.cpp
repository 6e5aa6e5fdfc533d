#include "link/packet.h"

#include "link/characters.h"

namespace quarnel::link {

std::string encodePacket(const Packet& packet, CheckType check, const Framing& framing) {
  std::string covered;
  covered.reserve(packet.data.size() + 6);
  covered += toChar(static_cast<unsigned>(2 + packet.data.size() + checkLength(check)));
  covered += toChar(static_cast<unsigned>(packet.seq & 63));
  covered += packet.type;
  covered += packet.data;
  std::string line(static_cast<std::size_t>(framing.padCount), framing.padChar);
  line += startOfHeader;
  line += covered;
  line += blockCheck(covered, check);
  line += framing.endOfLine;
  return line;
}

std::optional<Packet> decodePacket(const RawPacket& raw, CheckType check) {
  const std::string& text = raw.text;
  const std::size_t checkSize = checkLength(check);
  if (text.size() < 3 + checkSize) return std::nullopt;
  if (unChar(text[0]) != static_cast<int>(text.size() - 1)) return std::nullopt;
  const std::size_t coveredSize = text.size() - checkSize;
  const std::string_view covered(text.data(), coveredSize);
  if (blockCheck(covered, check) != std::string_view(text).substr(coveredSize)) return std::nullopt;
  const int seq = unChar(text[1]);
  if (seq < 0 || seq > 63) return std::nullopt;
  Packet packet;
  packet.seq = seq;
  packet.type = text[2];
  packet.data.assign(text, 3, coveredSize - 3);
  return packet;
}

PacketReader::Status PacketReader::feed(char byte) {
  if (byte == startOfHeader) {
    const bool cut = state_ != State::Hunting;
    state_ = State::Length;
    packet_.text.clear();
    return cut ? Status::Broken : Status::Incomplete;
  }
  switch (state_) {
    case State::Hunting:
      return Status::Incomplete;
    case State::Length: {
      const int length = unChar(byte);
      // At least sequence, type and a one-character check; 0 would
      // announce a long packet, which is not taken. One more than the
      // longest is read: some senders fill 94 characters before they add a
      // three-character check.
      if (length < 3 || length > maxPacketLength + 1) {
        state_ = State::Hunting;
        return Status::Broken;
      }
      packet_.text.assign(1, byte);
      remaining_ = length;
      state_ = State::Body;
      return Status::Incomplete;
    }
    case State::Body:
      if (byte == carriageReturn) {
        state_ = State::Hunting;
        return Status::Broken;
      }
      packet_.text += byte;
      if (--remaining_ > 0) return Status::Incomplete;
      state_ = State::Hunting;
      return Status::Complete;
  }
  return Status::Incomplete;
}

void PacketReader::reset() {
  state_ = State::Hunting;
  packet_.text.clear();
}

}  // namespace quarnel::link
