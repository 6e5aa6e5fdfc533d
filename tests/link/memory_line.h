#pragma once

// Two ends of an in-memory line for sessions under test, each a Channel;
// the line may lose and garble bytes (seeded), and every byte written is
// kept for the tests to look at.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <random>
#include <string>

#include "link/channel.h"

namespace quarnel::link::testing {

struct Noise {
  double dropShare = 0;    ///< of the bytes written
  double garbleShare = 0;  ///< of the bytes written
  std::uint32_t seed = 1;
};

class MemoryLine {
 public:
  class End final : public Channel {
   public:
    End(MemoryLine& line, int side) : line_(line), side_(side) {}
    bool write(std::string_view bytes) override { return line_.write(side_, bytes); }
    long read(char* buffer, std::size_t size, int waitMs) override {
      return line_.read(side_, buffer, size, waitMs);
    }
    std::string failure() const override { return "closed"; }
    /// Everything this end wrote, before any noise.
    std::string written() const { return line_.written(side_); }

   private:
    MemoryLine& line_;
    int side_;
  };

  explicit MemoryLine(Noise noise = {}) : noise_(noise), random_(noise.seed) {}
  End& a() { return a_; }
  End& b() { return b_; }

 private:
  bool write(int side, std::string_view bytes) {
    std::lock_guard<std::mutex> hold(mutex_);
    std::uniform_real_distribution<double> share(0.0, 1.0);
    written_[side].append(bytes);
    for (char c : bytes) {
      if (share(random_) < noise_.dropShare) continue;
      if (share(random_) < noise_.garbleShare) c = static_cast<char>(c ^ (1 << (random_() % 8)));
      queue_[1 - side].push_back(c);
    }
    ready_.notify_all();
    return true;
  }
  long read(int side, char* buffer, std::size_t size, int waitMs) {
    std::unique_lock<std::mutex> hold(mutex_);
    ready_.wait_for(hold, std::chrono::milliseconds(waitMs), [&] { return !queue_[side].empty(); });
    std::size_t n = 0;
    while (n < size && !queue_[side].empty()) {
      buffer[n++] = queue_[side].front();
      queue_[side].pop_front();
    }
    return static_cast<long>(n);
  }
  std::string written(int side) const {
    std::lock_guard<std::mutex> hold(mutex_);
    return written_[side];
  }

  Noise noise_;
  std::mt19937 random_;
  mutable std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<char> queue_[2];
  std::string written_[2];
  End a_{*this, 0};
  End b_{*this, 1};
};

}  // namespace quarnel::link::testing
