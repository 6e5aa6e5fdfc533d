#pragma once

// A guard for tests of code that must never wait on a FIFO: should it wait
// all the same (opening a FIFO waits for its other end), the guard opens the
// other end after a few seconds, so that the test fails instead of hanging.

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace quarnel::testing {

/// Runs the action; true when it returned without waiting on the FIFO.
template <class Action>
bool returnsWithoutWaiting(const std::string& fifo, Action action) {
  std::atomic<bool> done{false};
  bool waited = false;
  std::thread watcher([&] {
    for (int i = 0; i < 50; ++i) {
      if (done) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    waited = true;
    // A reader stays until the end (a writer must not meet a closed pipe);
    // a writer comes and goes, so that a reader sees the end of the text.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) ::close(writer);
    while (!done) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (reader >= 0) ::close(reader);
  });
  action();
  done = true;
  watcher.join();
  return !waited;
}

}  // namespace quarnel::testing
