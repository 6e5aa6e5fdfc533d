#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tui/terminal.h"

namespace tui {

/// A terminal without a terminal: events come from a script, the screen is
/// only counted. Used by tests and benchmarks.
class MemoryTerminal : public Terminal {
 public:
  MemoryTerminal(int width, int height) : size_{width, height} {}

  // Accessors.
  int framesShown() const { return framesShown_; }
  /// How often the terminal was given back to the system and taken again.
  int suspensions() const { return suspensions_; }
  int resumptions() const { return resumptions_; }
  const Screen* lastScreen() const { return lastScreen_; }
  /// The texts given to the terminal's clipboard, in order.
  const std::vector<std::string>& clipboardCopies() const { return clipboardCopies_; }

  // Mutators.
  /// Queues an input event.
  void push(const TEvent& event) { steps_.emplace_back(event); }
  /// Queues several key presses (codes) or typed characters.
  void pushKey(std::uint16_t keyCode, std::uint8_t shift = 0) {
    push(makeKeyEvent(keyCode, shift));
  }
  void pushChar(char32_t c) { push(makeCharEvent(c)); }
  /// Queues a call made when the script reaches it, after the screen has
  /// been brought up to date: the place to read the screen inside a modal
  /// loop.
  void pushProbe(std::function<void()> probe) { steps_.emplace_back(std::move(probe)); }
  void setSize(int width, int height) { size_ = {width, height}; }
  /// As a signal does: the input ends now, and long work is asked to stop.
  void requestStop() { stopRequested_ = true; }

  // Terminal.
  TPoint size() const override { return size_; }
  bool readEvent(TEvent& event, int waitMs) override;
  /// A queued event is pending input; a probe is not (the screen is
  /// brought up to date before it).
  bool inputPending() override {
    return !stopRequested_ && !steps_.empty() && !steps_.front().probe;
  }
  bool exhausted() const override { return stopRequested_ || steps_.empty(); }
  bool stopRequested() const override { return stopRequested_; }
  void show(const Screen& screen) override {
    ++framesShown_;
    lastScreen_ = &screen;
  }
  void suspend() override { ++suspensions_; }
  void resume() override { ++resumptions_; }
  void copyToClipboard(std::string_view text) override { clipboardCopies_.emplace_back(text); }

 private:
  struct Step {
    explicit Step(const TEvent& e) : event(e) {}
    explicit Step(std::function<void()> p) : probe(std::move(p)) {}
    TEvent event;
    std::function<void()> probe;
  };

  TPoint size_;
  std::deque<Step> steps_;
  bool stopRequested_ = false;
  int framesShown_ = 0;
  int suspensions_ = 0;
  int resumptions_ = 0;
  const Screen* lastScreen_ = nullptr;
  std::vector<std::string> clipboardCopies_;
};

}  // namespace tui
