#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "link/block_check.h"

namespace quarnel::link {

/// Largest value of a packet's length field without long packets: the
/// characters from the sequence number through the block check.
constexpr int maxPacketLength = 94;

/// One Kermit packet as the protocol sees it: its type letter, its
/// sequence number (0..63) and its data field, already prefixed.
struct Packet {
  char type = 0;
  int seq = 0;
  std::string data;
};

/// How the other side wants packets framed: padding before each one and
/// the character that ends it.
struct Framing {
  int padCount = 0;
  char padChar = 0;
  char endOfLine = 13;
};

/// The packet on the line: padding, the mark (SOH), length, sequence,
/// type, data, block check and the end-of-line character. The data must
/// fit the length field (at most maxPacketLength with its check).
std::string encodePacket(const Packet& packet, CheckType check, const Framing& framing = {});

/// A packet as read from the line before its check is verified: the
/// characters after the mark, from the length field through the check.
struct RawPacket {
  std::string text;
};

/// Verifies the block check of the type and splits the packet; nothing for
/// a packet whose length or check does not match.
std::optional<Packet> decodePacket(const RawPacket& raw, CheckType check);

/// Cuts packets out of the bytes read from the line. Everything before a
/// mark is ignored; a mark inside a packet starts a new one (the old one
/// was cut short); a carriage return inside a packet, which a Kermit never
/// sends there unprefixed, shows a packet that lost characters at once
/// rather than after a timeout.
class PacketReader {
 public:
  enum class Status { Incomplete, Complete, Broken };

  /// Takes one byte. Complete: packet() holds the packet; Broken: a packet
  /// was cut short or has an impossible length. Either way the next byte
  /// starts the search for a mark again.
  Status feed(char byte);
  const RawPacket& packet() const { return packet_; }
  /// Forgets a packet begun.
  void reset();

 private:
  enum class State { Hunting, Length, Body };
  State state_ = State::Hunting;
  int remaining_ = 0;
  RawPacket packet_;
};

}  // namespace quarnel::link
