#include "link/session.h"

#include <algorithm>
#include <utility>

namespace quarnel::link {
namespace {

// Reads wait at most this long at a time, so that a cancellation is seen.
constexpr int readSliceMs = 100;
// After a cancellation, the answer to the packet under way is awaited this
// long at most.
constexpr auto cancelGrace = std::chrono::seconds(2);

int nextSeq(int seq) { return (seq + 1) & 63; }
int previousSeq(int seq) { return (seq + 63) & 63; }

// Packets that carry no file data may come with block check 1 after the
// check changed: a Send-Init repeated because its acknowledgement was lost,
// and the answers of a side that has not yet switched.
bool mayUseFirstCheck(char type) {
  return type == 'S' || type == 'I' || type == 'N' || type == 'E';
}

}  // namespace

Session::Session(Channel& channel, SessionOptions options, Observer* observer)
    : channel_(channel),
      options_(std::move(options)),
      observer_(observer),
      ours_(calculatorParameters(options_.timeoutSeconds)) {
  options_.maxTries = std::max(options_.maxTries, 1);
  reset();
}

void Session::reset() {
  agreement_ = Agreement{};
  agreement_.sendLength = 80;
  check_ = CheckType::Sum6;
  seq_ = 0;
  extraCopies_ = 0;
  inFile_ = false;
  cancelSeen_ = false;
}

bool Session::sendPacket(const Packet& packet, CheckType check) {
  return channel_.write(encodePacket(packet, check, agreement_.framing));
}

Session::Deadline Session::deadline() const {
  return std::chrono::steady_clock::now() + std::chrono::seconds(options_.timeoutSeconds);
}

std::optional<Packet> Session::decode(const RawPacket& raw) const {
  if (std::optional<Packet> packet = decodePacket(raw, check_)) return packet;
  if (check_ == CheckType::Sum6) return std::nullopt;
  std::optional<Packet> packet = decodePacket(raw, CheckType::Sum6);
  if (packet && mayUseFirstCheck(packet->type)) return packet;
  return std::nullopt;
}

Session::Reply Session::awaitPacket(Deadline deadline) {
  Reply reply;
  char buffer[256];
  for (;;) {
    while (pendingAt_ < pending_.size()) {
      const PacketReader::Status status = reader_.feed(pending_[pendingAt_++]);
      if (status == PacketReader::Status::Broken) {
        reply.kind = ReplyKind::Bad;
        return reply;
      }
      if (status == PacketReader::Status::Complete) {
        std::optional<Packet> packet = decode(reader_.packet());
        if (!packet) {
          reply.kind = ReplyKind::Bad;
          return reply;
        }
        reply.kind = ReplyKind::Packet;
        reply.packet = std::move(*packet);
        return reply;
      }
    }
    pending_.clear();
    pendingAt_ = 0;
    if (!cancelSeen_ && options_.cancelled && options_.cancelled()) {
      reply.kind = ReplyKind::Cancelled;
      return reply;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          deadline - std::chrono::steady_clock::now())
                          .count();
    if (left <= 0) {
      reader_.reset();
      reply.kind = ReplyKind::Timeout;
      return reply;
    }
    const long n = channel_.read(buffer, sizeof buffer,
                                 static_cast<int>(std::min<long long>(left, readSliceMs)));
    if (n < 0) {
      reply.kind = ReplyKind::LineError;
      return reply;
    }
    pending_.assign(buffer, static_cast<std::size_t>(n));
  }
}

std::size_t Session::capacity() const {
  return static_cast<std::size_t>(agreement_.sendLength) - 2 - checkLength(check_);
}

Result Session::lineFailure() { return Result{Failure::LineError, channel_.failure()}; }

Result Session::abandon(Failure failure, std::string detail, std::string_view packetText, int seq,
                        Waiting waiting) {
  // Cut to what one packet holds; the text is plain ASCII.
  std::string data;
  encodeData(packetText, capacity(), agreement_.sending, data);
  // While a packet waits for its acknowledgement, a receiver that took it
  // expects the next number and one that lost it expects its own; a
  // receiver may take an error packet of no other number, so both go. A
  // receiver that acknowledged a Send-Init already checks with the block
  // check offered in it.
  if (waiting == Waiting::Init) sendPacket(Packet{'E', nextSeq(seq), data}, CheckType::Crc16);
  if (waiting != Waiting::No) sendPacket(Packet{'E', nextSeq(seq), data});
  sendPacket(Packet{'E', seq, data});
  return Result{failure, std::move(detail)};
}

Result Session::exchange(const Packet& packet, Packet& ack) {
  const Waiting waitingFor = packet.type == 'S' ? Waiting::Init : Waiting::Packet;
  // Some receivers answer a damaged packet by repeating their last
  // acknowledgement rather than with a NAK: that repeat sends the packet
  // again at once. Each extra copy of the previous packet, though, may come
  // back as such a repeat too; those are let pass, or every packet would
  // go twice from then on.
  int echoes = extraCopies_;
  extraCopies_ = 0;
  for (int tries = 0; tries < options_.maxTries; ++tries) {
    extraCopies_ = tries;
    if (!sendPacket(packet)) return lineFailure();
    Deadline until = deadline();
    for (bool waiting = true; waiting;) {
      Reply reply = awaitPacket(until);
      switch (reply.kind) {
        case ReplyKind::Cancelled:
          if (!inFile_)
            return abandon(Failure::Cancelled, "", "Transfer cancelled", packet.seq, waitingFor);
          // The receiver may hold a file begun: the answer to this packet
          // lets the file be discarded in order (see send).
          cancelSeen_ = true;
          until = std::min(until, std::chrono::steady_clock::now() + cancelGrace);
          break;
        case ReplyKind::LineError:
          return lineFailure();
        case ReplyKind::Timeout:
        case ReplyKind::Bad:
          if (cancelSeen_)
            return abandon(Failure::Cancelled, "", "Transfer cancelled", packet.seq, waitingFor);
          waiting = false;
          break;
        case ReplyKind::Packet: {
          const Packet& p = reply.packet;
          if (p.type == 'E') {
            return Result{Failure::RemoteError,
                          decodeData(p.data, agreement_.receiving).value_or(p.data)};
          }
          if (p.type == 'Y' && p.seq == packet.seq) {
            ack = p;
            return Result{};
          }
          // A NAK of the next packet says this one arrived.
          if (p.type == 'N' && p.seq == nextSeq(packet.seq)) {
            ack = Packet{'Y', packet.seq, ""};
            return Result{};
          }
          // A NAK of this one: send it again. Anything else is not an answer.
          if (p.type == 'N') waiting = false;
          if (p.type == 'Y' && p.seq == previousSeq(packet.seq) && echoes-- <= 0) waiting = false;
          break;
        }
      }
    }
  }
  return abandon(Failure::NoAnswer, "", "Too many retries", packet.seq, waitingFor);
}

Result Session::send(const std::vector<OutgoingFile>& files) {
  reset();
  Packet ack;
  if (Result r = exchange(Packet{'S', 0, encodeInit(ours_)}, ack); !r.ok()) return r;
  agreement_ = negotiate(ours_, decodeInit(ack.data));
  check_ = agreement_.check;
  for (const OutgoingFile& file : files) {
    seq_ = nextSeq(seq_);
    std::optional<std::string> name = encodeAll(file.name, capacity(), agreement_.sending);
    if (!name)
      return abandon(Failure::FileError, "name too long: " + file.name, "Name too long", seq_);
    inFile_ = true;
    if (Result r = exchange(Packet{'F', seq_, *name}, ack); !r.ok()) return r;
    if (observer_) observer_->fileStarted(file.name, file.bytes.size());
    std::string_view rest(file.bytes);
    std::uint64_t done = 0;
    bool stopped = false;
    while (!rest.empty() && !cancelSeen_) {
      std::string data;
      const std::size_t taken = encodeData(rest, capacity(), agreement_.sending, data);
      seq_ = nextSeq(seq_);
      if (Result r = exchange(Packet{'D', seq_, data}, ack); !r.ok()) return r;
      rest.remove_prefix(taken);
      done += taken;
      if (observer_) observer_->progressed(done);
      // X: stop this file; Z: stop the batch.
      if (!ack.data.empty() && (ack.data[0] == 'X' || ack.data[0] == 'Z')) {
        stopped = true;
        break;
      }
    }
    seq_ = nextSeq(seq_);
    const bool discard = stopped || cancelSeen_;
    if (Result r = exchange(Packet{'Z', seq_, discard ? "D" : ""}, ack); !r.ok()) return r;
    inFile_ = false;
    if (cancelSeen_) {
      // The file is discarded on the other side; the error ends the batch.
      return abandon(Failure::Cancelled, "", "Transfer cancelled", nextSeq(seq_));
    }
    if (stopped) {
      seq_ = nextSeq(seq_);
      exchange(Packet{'B', seq_, ""}, ack);
      return Result{Failure::Refused, file.name};
    }
    if (observer_) observer_->fileEnded(file.name, done);
  }
  seq_ = nextSeq(seq_);
  return exchange(Packet{'B', seq_, ""}, ack);
}

Result Session::receive(FileSink& sink) {
  reset();
  return receiveBatch(sink, nullptr);
}

Result Session::get(const std::vector<std::string>& names, FileSink& sink) {
  for (const std::string& name : names) {
    reset();
    std::optional<std::string> data = encodeAll(name, capacity(), agreement_.sending);
    if (!data) return Result{Failure::FileError, "name too long: " + name};
    const Packet request{'R', 0, *data};
    if (Result r = receiveBatch(sink, &request); !r.ok()) return r;
  }
  return Result{};
}

Result Session::finish() {
  reset();
  Packet ack;
  return exchange(Packet{'G', 0, "F"}, ack);
}

Result Session::receiveBatch(FileSink& sink, const Packet* request) {
  enum class State { Init, File, Data };
  State state = State::Init;
  int expected = 0;
  int tries = 0;
  std::string lastAck;  // our last acknowledgement as it went on the line
  std::string fileName;
  std::uint64_t received = 0;
  bool fileOpen = false;
  // Whatever ends the batch early drops the file begun.
  auto dropFile = [&] {
    std::string ignored;
    if (fileOpen) sink.close(false, ignored);
    fileOpen = false;
  };
  auto acknowledge = [&](std::string data, CheckType check) {
    lastAck = encodePacket(Packet{'Y', expected, std::move(data)}, check, agreement_.framing);
    seq_ = expected;
    expected = nextSeq(expected);
    return channel_.write(lastAck);
  };
  if (request != nullptr && !sendPacket(*request)) return lineFailure();
  for (;;) {
    Reply reply = awaitPacket(deadline());
    switch (reply.kind) {
      case ReplyKind::Cancelled:
        dropFile();
        return abandon(Failure::Cancelled, "", "Transfer cancelled", expected);
      case ReplyKind::LineError:
        dropFile();
        return lineFailure();
      case ReplyKind::Timeout:
      case ReplyKind::Bad: {
        if (++tries >= options_.maxTries) {
          dropFile();
          return abandon(Failure::NoAnswer, "", "Too many retries", expected);
        }
        const bool sent = state == State::Init && request != nullptr
                              ? sendPacket(*request)
                              : sendPacket(Packet{'N', expected, ""});
        if (!sent) {
          dropFile();
          return lineFailure();
        }
        continue;
      }
      case ReplyKind::Packet:
        break;
    }
    const Packet& p = reply.packet;
    if (p.type == 'E') {
      dropFile();
      return Result{Failure::RemoteError,
                    decodeData(p.data, agreement_.receiving).value_or(p.data)};
    }
    if (p.seq != expected) {
      // Our acknowledgement of the previous packet was lost: it goes again.
      if (!lastAck.empty() && p.seq == previousSeq(expected)) {
        if (++tries >= options_.maxTries) {
          dropFile();
          return abandon(Failure::NoAnswer, "", "Too many retries", expected);
        }
        if (!channel_.write(lastAck)) return lineFailure();
      }
      continue;
    }
    tries = 0;
    bool written = true;
    switch (state) {
      case State::Init: {
        if (p.type != 'S') continue;
        const InitParameters theirs = decodeInit(p.data);
        const InitParameters answer = answerTo(ours_, theirs);
        agreement_ = negotiate(answer, theirs);
        // The acknowledgement of a Send-Init always has block check 1.
        written = acknowledge(encodeInit(answer), CheckType::Sum6);
        check_ = agreement_.check;
        state = State::File;
        break;
      }
      case State::File:
        if (p.type == 'F') {
          std::string reason;
          fileName = decodeData(p.data, agreement_.receiving).value_or(std::string());
          if (!sink.open(fileName, reason)) {
            return abandon(Failure::FileError, (fileName + ": ").append(reason),
                           "Cannot take " + fileName, expected);
          }
          fileOpen = true;
          received = 0;
          if (observer_) observer_->fileStarted(fileName, std::nullopt);
          written = acknowledge("", check_);
          state = State::Data;
        } else if (p.type == 'B') {
          acknowledge("", check_);
          return Result{};
        } else {
          // Text headers and other kinds are not taken.
          return abandon(Failure::RemoteError, std::string("unexpected packet ") + p.type,
                         "Unexpected packet", expected);
        }
        break;
      case State::Data:
        if (p.type == 'D') {
          std::optional<std::string> bytes = decodeData(p.data, agreement_.receiving);
          std::string reason;
          if (!bytes) {
            // A well-checked packet that does not decode: ask again.
            if (!sendPacket(Packet{'N', expected, ""})) return lineFailure();
            continue;
          }
          if (!sink.write(*bytes, reason)) {
            dropFile();
            return abandon(Failure::FileError, (fileName + ": ").append(reason),
                           "Cannot write file", expected);
          }
          received += bytes->size();
          if (observer_) observer_->progressed(received);
          written = acknowledge("", check_);
        } else if (p.type == 'A') {
          written = acknowledge("", check_);
        } else if (p.type == 'Z') {
          const bool keep = p.data != "D";
          std::string reason;
          fileOpen = false;
          if (!sink.close(keep, reason)) {
            return abandon(Failure::FileError, (fileName + ": ").append(reason),
                           "Cannot write file", expected);
          }
          written = acknowledge("", check_);
          if (keep && observer_) observer_->fileEnded(fileName, received);
          state = State::File;
        } else {
          dropFile();
          return abandon(Failure::RemoteError, std::string("unexpected packet ") + p.type,
                         "Unexpected packet", expected);
        }
        break;
    }
    if (!written) {
      dropFile();
      return lineFailure();
    }
  }
}

}  // namespace quarnel::link
