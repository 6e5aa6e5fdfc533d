#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "link/channel.h"
#include "link/serial_port.h"
#include "link/session.h"

namespace quarnel {

/// One object sent to the calculator on a thread of its own, so that the
/// environment's loop goes on drawing and reading keys meanwhile; the loop
/// asks how far it got and may cancel it (the calculator then gets an error
/// packet).
class ObjectTransfer {
 public:
  /// Starts sending the file over the channel, which must outlive the
  /// transfer.
  ObjectTransfer(link::Channel& channel, link::OutgoingFile file, link::SessionOptions options);
  /// Cancels a transfer still running and waits for its end.
  ~ObjectTransfer();
  ObjectTransfer(const ObjectTransfer&) = delete;
  ObjectTransfer& operator=(const ObjectTransfer&) = delete;

  std::uint64_t total() const { return total_; }
  /// Bytes the calculator has acknowledged.
  std::uint64_t sent() const { return sent_.load(); }
  bool finished() const { return finished_.load(); }
  /// Asks the transfer to stop; it ends soon after (an error packet sent).
  void cancel() { cancelled_.store(true); }
  bool cancelRequested() const { return cancelled_.load(); }
  /// How it ended; only once finished().
  link::Result result() const;

 private:
  class Progress final : public link::Observer {
   public:
    explicit Progress(std::atomic<std::uint64_t>& sent) : sent_(sent) {}
    void progressed(std::uint64_t done) override { sent_.store(done); }

   private:
    std::atomic<std::uint64_t>& sent_;
  };

  std::uint64_t total_;
  std::atomic<std::uint64_t> sent_{0};
  std::atomic<bool> finished_{false};
  std::atomic<bool> cancelled_{false};
  mutable std::mutex mutex_;
  link::Result result_;
  Progress progress_{sent_};
  std::thread thread_;
};

/// The message box text of a transfer's end, in French.
std::string transferResultText(const std::string& objectName, std::uint64_t bytes,
                               const link::Result& result);
/// The message box text of a port that could not be opened, in French.
std::string portProblemText(const std::string& port, link::SerialPort::Problem problem,
                            const std::string& reason);

}  // namespace quarnel
