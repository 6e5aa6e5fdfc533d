#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "link/channel.h"
#include "link/packet.h"
#include "link/parameters.h"

namespace quarnel::link {

/// Why a transfer did not end well.
enum class Failure : std::uint8_t {
  None,
  NoAnswer,     ///< no good answer after every try
  RemoteError,  ///< the other side sent an error packet (detail: its text)
  LineError,    ///< the line failed (detail: the system's reason)
  FileError,    ///< a file could not be written (detail: the reason)
  Refused,      ///< the receiver stopped the file
  Cancelled,    ///< cancelled here (Ctrl-C, Esc)
};

struct Result {
  Failure failure = Failure::None;
  std::string detail;
  bool ok() const { return failure == Failure::None; }
};

/// A file to send: the name the header carries, and its bytes.
struct OutgoingFile {
  std::string name;
  std::string bytes;
};

/// Where received files go.
class FileSink {
 public:
  virtual ~FileSink() = default;
  /// A file header came with this name; false (and why) refuses it.
  virtual bool open(const std::string& name, std::string& reason) = 0;
  virtual bool write(std::string_view bytes, std::string& reason) = 0;
  /// The end of the file: keep it, or drop what was written (a file the
  /// sender discarded, or a transfer that failed).
  virtual bool close(bool keep, std::string& reason) = 0;
};

/// Told how a transfer goes; called on the session's thread.
class Observer {
 public:
  virtual ~Observer() = default;
  /// A file begins; total is its size, nothing when unknown (receiving).
  virtual void fileStarted(const std::string& /*name*/, std::optional<std::uint64_t> /*total*/) {}
  /// Bytes of the file acknowledged (sending) or received so far.
  virtual void progressed(std::uint64_t /*done*/) {}
  /// The other side acknowledged the end of the file.
  virtual void fileEnded(const std::string& /*name*/, std::uint64_t /*bytes*/) {}
};

struct SessionOptions {
  /// Seconds to wait for an answer before trying again; also asked of the
  /// other side in the Send-Init.
  int timeoutSeconds = 5;
  /// Tries of one packet (or waits for one) before giving up.
  int maxTries = 10;
  /// Asked between reads (at least ten times a second); true stops the
  /// transfer with an error packet to the other side.
  std::function<bool()> cancelled;
};

/// One side of Kermit transfers over a channel, as the calculator's Kermit
/// expects them: stop and wait, packets of at most 94 characters, block
/// check 3 when the other side offers it (else 1), control prefixing, 8th
/// bit prefixing only when asked. Every operation starts with a Send-Init
/// exchange of its own and ends with the line idle.
class Session {
 public:
  Session(Channel& channel, SessionOptions options, Observer* observer = nullptr);

  /// Sends the files in one batch. Ok only when the other side has
  /// acknowledged the end of every file and of the batch.
  Result send(const std::vector<OutgoingFile>& files);
  /// Waits for the other side to send files, and takes them.
  Result receive(FileSink& sink);
  /// Asks a server for each file in turn (R packet) and takes what it sends.
  Result get(const std::vector<std::string>& names, FileSink& sink);
  /// Tells a server to end its server mode (generic FINISH).
  Result finish();

 private:
  enum class ReplyKind { Packet, Bad, Timeout, Cancelled, LineError };
  struct Reply {
    ReplyKind kind = ReplyKind::Timeout;
    Packet packet;
  };
  using Deadline = std::chrono::steady_clock::time_point;

  void reset();
  bool sendPacket(const Packet& packet, CheckType check);
  bool sendPacket(const Packet& packet) { return sendPacket(packet, check_); }
  Reply awaitPacket(Deadline deadline);
  std::optional<Packet> decode(const RawPacket& raw) const;
  Deadline deadline() const;
  /// Sends the packet until its acknowledgement comes (into ack).
  Result exchange(const Packet& packet, Packet& ack);
  /// Receives one batch; request, when given, is sent and repeated until
  /// the Send-Init comes.
  Result receiveBatch(FileSink& sink, const Packet* request);
  std::size_t capacity() const;
  /// Sends an error packet with the text and the number seq (and, while a
  /// packet waits for its acknowledgement, with the number after it), and
  /// gives the result.
  enum class Waiting { No, Packet, Init };
  Result abandon(Failure failure, std::string detail, std::string_view packetText, int seq,
                 Waiting waiting = Waiting::No);
  Result lineFailure();

  Channel& channel_;
  SessionOptions options_;
  Observer* observer_;
  InitParameters ours_;
  Agreement agreement_;
  CheckType check_ = CheckType::Sum6;
  int seq_ = 0;
  /// Copies of the last packet sent beyond the first.
  int extraCopies_ = 0;
  /// The other side may have begun a file of ours: a cancellation then
  /// waits for the packet's answer and ends the file with a discard first.
  bool inFile_ = false;
  /// A cancellation came while inFile_: the transfer ends at the next answer.
  bool cancelSeen_ = false;
  PacketReader reader_;
  std::string pending_;
  std::size_t pendingAt_ = 0;
};

}  // namespace quarnel::link
