// A serial line between two terminal devices (the free ends of two
// pseudo-terminal pairs), for the tests of the Kermit link: it carries the
// bytes both ways, optionally at the pace of a real line, and optionally
// noisy: a seeded share of the bytes is lost or has one bit flipped, up to a
// bound on the faults in all.
//
//   quarnel-line-relay [--drop SHARE] [--garble SHARE] [--seed N]
//                      [--max-faults N] [--rate BYTES_PER_SECOND] DEVICE1 DEVICE2
//
// It runs until either device closes, or until it is killed; on exit it
// prints the bytes carried and the faults made to standard error.
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <random>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

volatile std::sig_atomic_t stopping = 0;
void onSignal(int) { stopping = 1; }

struct Direction {
  int from = -1;
  int to = -1;
  std::deque<char> queue;
  Clock::time_point nextRelease = Clock::now();
  long carried = 0;
};

int openRaw(const char* path) {
  const int fd = ::open(path, O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    std::fprintf(stderr, "quarnel-line-relay: %s: %s\n", path, std::strerror(errno));
    std::exit(2);
  }
  termios t{};
  if (::tcgetattr(fd, &t) == 0) {
    ::cfmakeraw(&t);
    t.c_cflag |= CLOCAL | CREAD;
    ::tcsetattr(fd, TCSANOW, &t);
  }
  return fd;
}

}  // namespace

int main(int argc, char** argv) {
  double drop = 0;
  double garble = 0;
  unsigned seed = 1;
  long maxFaults = -1;
  double rate = 0;
  const char* devices[2] = {nullptr, nullptr};
  int deviceCount = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "quarnel-line-relay: %s needs a value\n", a.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--drop")
      drop = std::atof(value());
    else if (a == "--garble")
      garble = std::atof(value());
    else if (a == "--seed")
      seed = static_cast<unsigned>(std::atol(value()));
    else if (a == "--max-faults")
      maxFaults = std::atol(value());
    else if (a == "--rate")
      rate = std::atof(value());
    else if (deviceCount < 2)
      devices[deviceCount++] = argv[i];
    else {
      std::fprintf(stderr, "quarnel-line-relay: too many arguments\n");
      return 2;
    }
  }
  if (deviceCount != 2) {
    std::fprintf(stderr, "usage: quarnel-line-relay [options] DEVICE1 DEVICE2\n");
    return 2;
  }
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);

  const int a = openRaw(devices[0]);
  const int b = openRaw(devices[1]);
  Direction ways[2];
  ways[0].from = a;
  ways[0].to = b;
  ways[1].from = b;
  ways[1].to = a;
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> share(0.0, 1.0);
  long dropped = 0;
  long garbled = 0;
  const auto byteTime =
      rate > 0
          ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate))
          : Clock::duration::zero();
  while (stopping == 0) {
    // Release what is due; wait for input or for the next release.
    int waitMs = 200;
    const auto now = Clock::now();
    for (Direction& d : ways) {
      while (!d.queue.empty() && (rate <= 0 || d.nextRelease <= now)) {
        const char c = d.queue.front();
        if (::write(d.to, &c, 1) != 1) break;
        d.queue.pop_front();
        ++d.carried;
        if (rate > 0) d.nextRelease = std::max(d.nextRelease, now) + byteTime;
      }
      if (!d.queue.empty()) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(d.nextRelease - now).count();
        waitMs = std::min<int>(waitMs, static_cast<int>(std::max<long long>(left, 0)));
      }
    }
    pollfd p[2] = {{a, POLLIN, 0}, {b, POLLIN, 0}};
    if (::poll(p, 2, waitMs) < 0) continue;
    for (int i = 0; i < 2; ++i) {
      if ((p[i].revents & POLLIN) == 0) {
        if ((p[i].revents & (POLLHUP | POLLERR)) != 0) stopping = 1;
        continue;
      }
      char buffer[512];
      const ssize_t n = ::read(p[i].fd, buffer, sizeof buffer);
      if (n <= 0) continue;
      for (ssize_t k = 0; k < n; ++k) {
        char c = buffer[k];
        const bool faultsLeft = maxFaults < 0 || dropped + garbled < maxFaults;
        if (faultsLeft && share(random) < drop) {
          ++dropped;
          continue;
        }
        if (faultsLeft && share(random) < garble) {
          ++garbled;
          c = static_cast<char>(c ^ (1 << (random() % 8)));
        }
        ways[i].queue.push_back(c);
      }
    }
  }
  std::fprintf(stderr, "quarnel-line-relay: carried %ld and %ld bytes, dropped %ld, garbled %ld\n",
               ways[0].carried, ways[1].carried, dropped, garbled);
  return 0;
}
