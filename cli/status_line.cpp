/*
 * Keeps the latest progress text and decides when to write it. The first redraw of a run paints at
 * once; later ones only store the state unless a terminal is due a repaint. The close that brings
 * the window count to zero writes what was held back and readies the object for another run.
 */
#include "cli/status_line.h"

#include <utility>

#include "asm/text_helpers.h"
#include "cli/terminal_text.h"

namespace quarnel::cli {
namespace {

std::size_t widthOf(std::string_view text) {
  std::size_t width = 0;
  for (std::size_t i = 0; i < text.size(); i += characterLength(text, i)) ++width;
  return width;
}

}  // namespace

StatusLine::StatusLine(std::FILE* out, bool terminal, Clock clock)
    : out_(out), terminal_(terminal), clock_(std::move(clock)) {}

void StatusLine::open(const ProgressBounds&, const std::string&) { ++openWindows_; }

void StatusLine::redraw(const std::string& progressName, const std::string& progressLine) {
  state_ = terminalText("Compilation de " + progressName + ": " + progressLine);
  if (!painted_) {
    paint();
    return;
  }
  // After clear() shown_ is false, so the line returns at the next redraw without waiting for the
  // interval.
  if (terminal_ && (!shown_ || clock_() - lastPaint_ >= paintInterval)) paint();
}

void StatusLine::close() {
  if (openWindows_ > 0 && --openWindows_ == 0) finish();
}

void StatusLine::paint() {
  if (terminal_) {
    const std::size_t width = widthOf(state_);
    std::string line = "\r" + state_;
    // Blanks cover the old tail: 30 characters after 40 get 10 spaces.
    if (width < shownWidth_) line.append(shownWidth_ - width, ' ');
    std::fputs(line.c_str(), out_);
    shownWidth_ = width;
    shown_ = true;
    lastPaint_ = clock_();
  } else {
    std::fprintf(out_, "%s\n", state_.c_str());
    firstState_ = state_;
  }
  std::fflush(out_);
  painted_ = true;
}

void StatusLine::clear() {
  if (!terminal_ || !shown_) return;
  std::fputs(("\r" + std::string(shownWidth_, ' ') + "\r").c_str(), out_);
  std::fflush(out_);
  shown_ = false;
  shownWidth_ = 0;
}

void StatusLine::finish() {
  if (!painted_) return;
  if (terminal_) {
    paint();
    std::fputs("\n", out_);
    shown_ = false;
    shownWidth_ = 0;
  } else if (state_ != firstState_) {
    // Skipped when the last state equals the first, which paint() already wrote.
    std::fprintf(out_, "%s\n", state_.c_str());
  }
  std::fflush(out_);
  painted_ = false;
}

}  // namespace quarnel::cli
