// Block checks, packets and prefixing of the Kermit link.
#include <gtest/gtest.h>

#include <string>

#include "link/block_check.h"
#include "link/characters.h"
#include "link/packet.h"
#include "link/prefixing.h"

namespace quarnel::link {
namespace {

TEST(KermitCrc, MatchesTheCatalogueCheckValue) {
  // The CRC-16/KERMIT check value of the nine digits.
  EXPECT_EQ(kermitCrc("123456789"), 0x2189);
  EXPECT_EQ(kermitCrc(""), 0);
}

TEST(BlockCheck, TypeOneFoldsTheHighBitsIntoSixAndTypeThreeSendsTheCrcHighFirst) {
  // Sum of "#  N" = 35 + 32 + 32 + 78 = 177: (177 + 2) & 63 = 51.
  EXPECT_EQ(blockCheck("#  N", CheckType::Sum6), std::string(1, toChar(51)));
  const unsigned crc = kermitCrc("123456789");
  EXPECT_EQ(blockCheck("123456789", CheckType::Crc16),
            std::string({toChar(crc >> 12), toChar((crc >> 6) & 63), toChar(crc & 63)}));
}

TEST(Packet, EncodesTheFieldsAndDecodesThemBack) {
  const Packet packet{'D', 42, "HELLO#M#J"};
  for (CheckType check : {CheckType::Sum6, CheckType::Crc16}) {
    const std::string line = encodePacket(packet, check, Framing{2, 'x', 13});
    ASSERT_EQ(line.substr(0, 3), std::string("xx\x01"));
    EXPECT_EQ(unChar(line[3]), static_cast<int>(2 + packet.data.size() + checkLength(check)));
    EXPECT_EQ(line.back(), '\r');
    PacketReader reader;
    PacketReader::Status status = PacketReader::Status::Incomplete;
    for (char c : line.substr(0, line.size() - 1)) status = reader.feed(c);
    ASSERT_EQ(status, PacketReader::Status::Complete);
    std::optional<Packet> back = decodePacket(reader.packet(), check);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->type, 'D');
    EXPECT_EQ(back->seq, 42);
    EXPECT_EQ(back->data, packet.data);
  }
}

TEST(PacketReader, TakesAPacketOfLength95AsSomeSendersMakeThem) {
  std::string covered = std::string(1, toChar(95)) + "\"D" + std::string(90, 'x');
  covered += blockCheck(covered, CheckType::Crc16);
  PacketReader reader;
  PacketReader::Status status = reader.feed('\x01');
  for (char c : covered) status = reader.feed(c);
  ASSERT_EQ(status, PacketReader::Status::Complete);
  EXPECT_EQ(decodePacket(reader.packet(), CheckType::Crc16)->data, std::string(90, 'x'));
}

TEST(Packet, AnyChangedCharacterFailsTheCheck) {
  for (CheckType check : {CheckType::Sum6, CheckType::Crc16}) {
    const std::string line = encodePacket(Packet{'D', 5, "ABCDEFGH"}, check);
    const RawPacket good{line.substr(1, line.size() - 2)};
    ASSERT_TRUE(decodePacket(good, check));
    for (std::size_t i = 0; i < good.text.size(); ++i) {
      RawPacket bad = good;
      bad.text[i] = static_cast<char>(bad.text[i] ^ 0x04);
      EXPECT_FALSE(decodePacket(bad, check)) << "character " << i;
    }
    // A packet read with the wrong check type does not pass either.
    EXPECT_FALSE(decodePacket(good, check == CheckType::Sum6 ? CheckType::Crc16 : CheckType::Sum6));
  }
}

TEST(PacketReader, SkipsNoiseAndReportsPacketsCutShort) {
  const std::string one = encodePacket(Packet{'Y', 1, ""}, CheckType::Sum6);
  const std::string two = encodePacket(Packet{'Y', 2, ""}, CheckType::Sum6);
  struct Case {
    std::string input;
    int complete;
    int broken;
    int seq;
  };
  const Case cases[] = {
      {"garbage\r" + one, 1, 0, 1},
      // A mark in the middle: the first packet lost its end.
      {one.substr(0, 3) + two, 1, 1, 2},
      // A carriage return where the packet's length wants a character.
      {one.substr(0, 3) + "\r" + two, 1, 1, 2},
      // A length of 0 (long packet) or beyond 95.
      {std::string("\x01 ") + two, 1, 1, 2},
      {std::string("\x01\x80") + two, 1, 1, 2},
  };
  for (const Case& c : cases) {
    PacketReader reader;
    int complete = 0;
    int broken = 0;
    for (char ch : c.input) {
      const PacketReader::Status s = reader.feed(ch);
      if (s == PacketReader::Status::Complete) {
        ++complete;
        EXPECT_EQ(decodePacket(reader.packet(), CheckType::Sum6)->seq, c.seq) << c.input;
      }
      if (s == PacketReader::Status::Broken) ++broken;
    }
    EXPECT_EQ(complete, c.complete) << c.input;
    EXPECT_EQ(broken, c.broken) << c.input;
  }
}

TEST(Prefixing, EncodesControlsPrefixesAndHighBytes) {
  struct Case {
    std::string bytes;
    char eighthBit;
    std::string data;
  };
  const Case cases[] = {
      {"A", 0, "A"},
      {"\x01", 0, "#A"},
      {"\r", 0, "#M"},
      {"#", 0, "##"},
      {"\x7f", 0, "#?"},
      {"\x81", 0, "#\xc1"},
      {"\xa3", 0, "#\xa3"},  // its low bits are the
                             // prefix
      {"\xc1", 0, "\xc1"},
      {"&", 0, "&"},
      {"\xc1", '&', "&A"},
      {"\x81", '&', "&#A"},
      {"&", '&', "#&"},
      {"\xa6", '&', "&#&"},
      {"\xff", '&', "&#?"},
  };
  for (const Case& c : cases) {
    const Prefixes prefixes{'#', c.eighthBit};
    std::string data;
    EXPECT_EQ(encodeData(c.bytes, 10, prefixes, data), c.bytes.size());
    EXPECT_EQ(data, c.data) << "byte " << static_cast<int>(static_cast<unsigned char>(c.bytes[0]));
    EXPECT_EQ(decodeData(data, prefixes).value_or("?"), c.bytes);
  }
}

TEST(Prefixing, EveryByteGoesAndComesBackAndAPrefixedByteIsNeverSplit) {
  std::string all;
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
  for (char eighthBit : {'\0', '&'}) {
    const Prefixes prefixes{'#', eighthBit};
    std::string_view rest(all);
    std::string decoded;
    while (!rest.empty()) {
      std::string data;
      const std::size_t taken = encodeData(rest, 89, prefixes, data);
      ASSERT_GT(taken, 0u);
      ASSERT_LE(data.size(), 89u);
      const std::optional<std::string> back = decodeData(data, prefixes);
      ASSERT_TRUE(back);
      decoded += *back;
      rest.remove_prefix(taken);
    }
    EXPECT_EQ(decoded, all);
    if (eighthBit != 0) {
      std::string data;
      encodeData(all, 1000, prefixes, data);
      for (char c : data) EXPECT_EQ(static_cast<unsigned char>(c) & 0x80, 0) << "7-bit data";
    }
  }
  // A prefix at the end of a field is not data.
  EXPECT_FALSE(decodeData("AB#", Prefixes{}));
  EXPECT_FALSE(decodeData("A&", Prefixes{'#', '&'}));
}

}  // namespace
}  // namespace quarnel::link
