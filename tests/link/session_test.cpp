// Transfer sessions: ours against ours over an in-memory line (clean and
// noisy), and against a scripted peer for what negotiation and failures
// must put on the line.
#include "link/session.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>

#include "link/characters.h"
#include "tests/link/memory_line.h"

namespace quarnel::link {
namespace {

using testing::MemoryLine;
using testing::Noise;

class MemorySink final : public FileSink {
 public:
  bool open(const std::string& name, std::string& reason) override {
    if (name == "REFUSED") {
      reason = "no";
      return false;
    }
    name_ = name;
    open_ = true;
    current_.clear();
    return true;
  }
  bool write(std::string_view bytes, std::string&) override {
    current_.append(bytes);
    return true;
  }
  bool close(bool keep, std::string&) override {
    if (keep) files[name_] = current_;
    open_ = false;
    return true;
  }
  std::map<std::string, std::string> files;
  bool open_ = false;

 private:
  std::string name_;
  std::string current_;
};

std::string objectBytes(std::size_t size, unsigned seed) {
  std::string bytes = "HPHP48-M";
  std::mt19937 random(seed);
  while (bytes.size() < size) bytes += static_cast<char>(random() & 0xFF);
  return bytes;
}

SessionOptions quick(int tries = 10) {
  SessionOptions options;
  options.timeoutSeconds = 1;
  options.maxTries = tries;
  return options;
}

// All packets one side put on the line, decoded with either check.
std::vector<Packet> packetsOn(const std::string& line) {
  std::vector<Packet> packets;
  PacketReader reader;
  for (char c : line) {
    if (reader.feed(c) != PacketReader::Status::Complete) continue;
    std::optional<Packet> p = decodePacket(reader.packet(), CheckType::Crc16);
    if (!p) p = decodePacket(reader.packet(), CheckType::Sum6);
    if (p) packets.push_back(*p);
  }
  return packets;
}

TEST(Session, SendsFilesThatTheReceiverGetsByteForByte) {
  MemoryLine line;
  MemorySink sink;
  Result received;
  std::thread receiver([&] { received = Session(line.b(), quick()).receive(sink); });
  const std::vector<OutgoingFile> files{
      {"PROG", objectBytes(3000, 1)}, {"EMPTY", ""}, {"ALL", objectBytes(700, 2)}};
  const Result sent = Session(line.a(), quick()).send(files);
  receiver.join();
  EXPECT_TRUE(sent.ok()) << sent.detail;
  EXPECT_TRUE(received.ok()) << received.detail;
  ASSERT_EQ(sink.files.size(), 3u);
  for (const OutgoingFile& f : files) EXPECT_EQ(sink.files[f.name], f.bytes) << f.name;
  // Both offered block check 3: every packet after the Send-Init has it,
  // and none is longer than 94 (its length field).
  const std::string text = line.a().written();
  int packets = 0;
  for (std::size_t at = text.find('\x01'); at != std::string::npos;
       at = text.find('\x01', at + 1)) {
    const std::size_t end = text.find('\r', at);
    const RawPacket raw{text.substr(at + 1, end - at - 1)};
    EXPECT_LE(unChar(raw.text[0]), 94);
    EXPECT_TRUE(decodePacket(raw, packets == 0 ? CheckType::Sum6 : CheckType::Crc16)) << packets;
    ++packets;
  }
  // S, then F, D..., Z for each file, then B.
  EXPECT_GT(packets, 3 * 2 + 2 + 3000 / 89);
}

TEST(Session, ANoisyLineEndsWithTheSameBytesOrAClearFailure) {
  // Seeded noise of up to 1 % lost and 1 % garbled bytes each way: the
  // transfer either ends with every byte right or fails, never with wrong
  // bytes kept.
  int succeeded = 0;
  for (std::uint32_t seed = 1; seed <= 4; ++seed) {
    MemoryLine line(Noise{0.005 * (seed % 3), 0.005 * ((seed + 1) % 3), seed});
    MemorySink sink;
    Result received;
    std::thread receiver([&] { received = Session(line.b(), quick(8)).receive(sink); });
    const std::string bytes = objectBytes(3000, seed);
    const Result sent = Session(line.a(), quick(8)).send({{"NOISY", bytes}});
    receiver.join();
    if (sent.ok()) {
      ++succeeded;
      ASSERT_EQ(sink.files.count("NOISY"), 1u) << seed;
      EXPECT_EQ(sink.files["NOISY"], bytes) << seed;
    } else {
      // Either side may be the one that gives up and tells the other.
      EXPECT_TRUE(sent.failure == Failure::NoAnswer || sent.failure == Failure::RemoteError)
          << seed;
    }
    if (sink.files.count("NOISY") != 0) {
      EXPECT_EQ(sink.files["NOISY"], bytes) << seed;
    }
  }
  EXPECT_GT(succeeded, 0);
}

// A peer that answers each packet of ours with a scripted reply.
class ScriptedPeer {
 public:
  ScriptedPeer(MemoryLine::End& end, std::function<std::string(const Packet&)> answer)
      : end_(end), answer_(std::move(answer)) {
    thread_ = std::thread([this] { run(); });
  }
  ~ScriptedPeer() {
    stop_ = true;
    thread_.join();
  }
  std::vector<Packet> seen;

 private:
  void run() {
    PacketReader reader;
    char buffer[256];
    while (!stop_) {
      const long n = end_.read(buffer, sizeof buffer, 20);
      for (long i = 0; i < n; ++i) {
        if (reader.feed(buffer[i]) != PacketReader::Status::Complete) continue;
        std::optional<Packet> p = decodePacket(reader.packet(), CheckType::Crc16);
        if (!p) p = decodePacket(reader.packet(), CheckType::Sum6);
        if (!p) continue;
        seen.push_back(*p);
        const std::string reply = answer_(*p);
        if (!reply.empty()) end_.write(reply);
      }
    }
  }
  MemoryLine::End& end_;
  std::function<std::string(const Packet&)> answer_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

std::string ackInit(int checkType, char eighthBit) {
  InitParameters p = calculatorParameters(5);
  p.checkType = checkType;
  p.eighthBitPrefix = eighthBit;
  p.maxLength = 60;
  return encodePacket(Packet{'Y', 0, encodeInit(p)}, CheckType::Sum6);
}

TEST(Session, FallsBackToBlockCheckOneAndPrefixesTheEighthBitWhenAsked) {
  MemoryLine line;
  ScriptedPeer peer(line.b(), [](const Packet& p) {
    if (p.type == 'S') return ackInit(1, '&');
    return encodePacket(Packet{'Y', p.seq, ""}, CheckType::Sum6);
  });
  const Result r = Session(line.a(), quick()).send({{"HIGH", "\x80\xff\xc1"}});
  EXPECT_TRUE(r.ok()) << r.detail;
  const std::vector<Packet> packets = packetsOn(line.a().written());
  ASSERT_EQ(packets.size(), 5u);  // S F D Z B
  EXPECT_EQ(packets[2].type, 'D');
  EXPECT_EQ(packets[2].data, "&#@&#?&A");
  // Every packet has block check 1 and fits the 60 the peer asked for.
  std::string text = line.a().written();
  std::size_t at = 0;
  while ((at = text.find('\x01', at)) != std::string::npos) {
    const std::size_t end = text.find('\r', at);
    EXPECT_TRUE(decodePacket(RawPacket{text.substr(at + 1, end - at - 1)}, CheckType::Sum6));
    EXPECT_LE(end - at - 2, 60u);
    at = end;
  }
}

TEST(Session, ARepeatedAcknowledgementSendsThePacketAgainAtOnceWithoutDoublingTheRest) {
  // As gkermit does: a damaged packet is answered with the acknowledgement
  // of the one before. Here the first copy of every data packet of even
  // sequence is taken as damaged.
  MemoryLine line;
  std::map<int, int> copies;
  ScriptedPeer peer(line.b(), [&](const Packet& p) {
    if (p.type == 'S') return ackInit(3, 'Y');
    if (p.type == 'D' && ++copies[p.seq] == 1 && p.seq % 2 == 0)
      return encodePacket(Packet{'Y', (p.seq + 63) % 64, ""}, CheckType::Crc16);
    return encodePacket(Packet{'Y', p.seq, ""}, CheckType::Crc16);
  });
  SessionOptions options = quick();
  options.timeoutSeconds = 5;
  const auto start = std::chrono::steady_clock::now();
  const Result r = Session(line.a(), options).send({{"PROG", objectBytes(1500, 4)}});
  EXPECT_TRUE(r.ok()) << r.detail;
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  ASSERT_GT(copies.size(), 10u);
  for (const auto& [seq, count] : copies) EXPECT_EQ(count, seq % 2 == 0 ? 2 : 1) << seq;
}

TEST(Session, GivesUpAfterItsTriesAndTellsTheOtherSide) {
  MemoryLine line;
  // The peer takes the Send-Init, then NAKs every data packet.
  ScriptedPeer peer(line.b(), [&](const Packet& p) {
    if (p.type == 'S') return ackInit(1, 'Y');
    if (p.type == 'D') return encodePacket(Packet{'N', p.seq, ""}, CheckType::Sum6);
    return encodePacket(Packet{'Y', p.seq, ""}, CheckType::Sum6);
  });
  const Result r = Session(line.a(), quick(4)).send({{"PROG", objectBytes(200, 3)}});
  EXPECT_EQ(r.failure, Failure::NoAnswer);
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  const std::vector<Packet> packets = packetsOn(line.a().written());
  int dataTries = 0;
  for (const Packet& p : packets) dataTries += p.type == 'D';
  EXPECT_EQ(dataTries, 4);
  ASSERT_FALSE(packets.empty());
  EXPECT_EQ(packets.back().type, 'E');
}

TEST(Session, AnErrorPacketFromThePeerStopsWithItsText) {
  MemoryLine line;
  ScriptedPeer peer(line.b(), [](const Packet& p) {
    if (p.type == 'S') return ackInit(3, 'Y');
    return encodePacket(Packet{'E', p.seq, "Memory full"}, CheckType::Crc16);
  });
  const Result r = Session(line.a(), quick()).send({{"PROG", "HPHP48-M"}});
  EXPECT_EQ(r.failure, Failure::RemoteError);
  EXPECT_EQ(r.detail, "Memory full");
}

TEST(Session, ACancelSendsAnErrorPacket) {
  MemoryLine line;
  std::atomic<bool> cancel{false};
  // A silent peer: the session waits until it is cancelled.
  ScriptedPeer peer(line.b(), [&](const Packet&) {
    cancel = true;
    return std::string();
  });
  SessionOptions options = quick();
  options.timeoutSeconds = 30;
  options.cancelled = [&] { return cancel.load(); };
  const auto start = std::chrono::steady_clock::now();
  const Result r = Session(line.a(), options).send({{"PROG", "HPHP48-M"}});
  EXPECT_EQ(r.failure, Failure::Cancelled);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  // The Send-Init waited: the error goes with the number a receiver that
  // took it expects (gkermit takes no other), in the block check it may
  // have switched to and in the first, then with its own number.
  const std::string text = line.a().written();
  std::vector<std::pair<int, CheckType>> errors;
  PacketReader reader;
  for (char c : text) {
    if (reader.feed(c) != PacketReader::Status::Complete) continue;
    for (CheckType check : {CheckType::Crc16, CheckType::Sum6}) {
      std::optional<Packet> p = decodePacket(reader.packet(), check);
      if (!p) continue;
      if (p->type == 'E') errors.emplace_back(p->seq, check);
      break;
    }
  }
  const std::vector<std::pair<int, CheckType>> expected{
      {1, CheckType::Crc16}, {1, CheckType::Sum6}, {0, CheckType::Sum6}};
  EXPECT_EQ(errors, expected);
}

// A cancellation once the file is begun: the receiver is told to discard
// it (end of file with D) before the error packet ends the batch, so no
// part of the object is left on the other side, not even an empty file.
TEST(Session, ACancelDuringAFileDiscardsItOnTheOtherSide) {
  struct Canceller final : Observer {
    bool atHeader = false;
    std::atomic<bool> cancel{false};
    void fileStarted(const std::string&, std::optional<std::uint64_t>) override {
      if (atHeader) cancel = true;
    }
    void progressed(std::uint64_t) override { cancel = true; }
  };
  for (const bool atHeader : {true, false}) {
    SCOPED_TRACE(atHeader ? "cancelled once the header is taken" : "cancelled with the data");
    Canceller observer;
    observer.atHeader = atHeader;
    MemoryLine line;
    MemorySink sink;
    Result received;
    std::thread receiver([&] { received = Session(line.b(), quick()).receive(sink); });
    SessionOptions options = quick();
    options.cancelled = [&] { return observer.cancel.load(); };
    const Result sent =
        Session(line.a(), options, &observer).send({{"PROG", objectBytes(3000, 3)}});
    receiver.join();
    EXPECT_EQ(sent.failure, Failure::Cancelled);
    EXPECT_EQ(received.failure, Failure::RemoteError);
    EXPECT_EQ(received.detail, "Transfer cancelled");
    EXPECT_TRUE(sink.files.empty());
    EXPECT_FALSE(sink.open_);
    const std::vector<Packet> packets = packetsOn(line.a().written());
    ASSERT_GE(packets.size(), 2u);
    EXPECT_EQ(packets[packets.size() - 2].type, 'Z');
    EXPECT_EQ(packets[packets.size() - 2].data, "D");
    EXPECT_EQ(packets.back().type, 'E');
  }
}

TEST(Session, GetAsksTheServerAndFinishEndsIt) {
  MemoryLine line;
  MemorySink sink;
  // Our own sender plays the server's part for the R packet.
  std::thread server([&] {
    PacketReader reader;
    char buffer[64];
    std::string request;
    while (request.empty()) {
      const long n = line.b().read(buffer, sizeof buffer, 100);
      for (long i = 0; i < n; ++i) {
        if (reader.feed(buffer[i]) == PacketReader::Status::Complete) {
          std::optional<Packet> p = decodePacket(reader.packet(), CheckType::Sum6);
          if (p && p->type == 'R') request = p->data;
        }
      }
    }
    Session(line.b(), quick()).send({{request, "HPHP48-M" + request}});
  });
  const Result r = Session(line.a(), quick()).get({"PROG"}, sink);
  server.join();
  EXPECT_TRUE(r.ok()) << r.detail;
  EXPECT_EQ(sink.files["PROG"], "HPHP48-MPROG");

  ScriptedPeer peer(line.b(), [](const Packet& p) {
    return encodePacket(Packet{'Y', p.seq, ""}, CheckType::Sum6);
  });
  EXPECT_TRUE(Session(line.a(), quick()).finish().ok());
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  ASSERT_FALSE(peer.seen.empty());
  EXPECT_EQ(peer.seen.back().type, 'G');
  EXPECT_EQ(peer.seen.back().data, "F");
}

TEST(Session, AReceiverThatCannotTakeAFileRefusesItWithAnErrorPacket) {
  MemoryLine line;
  MemorySink sink;
  Result received;
  std::thread receiver([&] { received = Session(line.b(), quick()).receive(sink); });
  const Result sent = Session(line.a(), quick()).send({{"REFUSED", "HPHP48-M"}});
  receiver.join();
  EXPECT_EQ(received.failure, Failure::FileError);
  EXPECT_EQ(sent.failure, Failure::RemoteError);
  EXPECT_TRUE(sink.files.empty());
}

}  // namespace
}  // namespace quarnel::link
