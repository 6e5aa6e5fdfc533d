#include "cli/transfer_progress.h"

#include <utility>

namespace quarnel::cli {
namespace {

double secondsBetween(std::chrono::steady_clock::time_point a,
                      std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

std::string rateText(std::uint64_t bytes, double seconds) {
  if (seconds <= 0.05) return "";
  return std::to_string(static_cast<std::uint64_t>(static_cast<double>(bytes) / seconds)) +
         " bytes/s";
}

}  // namespace

TransferProgress::TransferProgress(std::FILE* out, bool terminal, std::string verb, Clock clock)
    : out_(out), terminal_(terminal), verb_(std::move(verb)), clock_(std::move(clock)) {}

std::string TransferProgress::progressText(const std::string& name, std::uint64_t done,
                                           std::optional<std::uint64_t> total, double seconds) {
  std::string text = name + "  " + std::to_string(done);
  if (total) {
    text += " / " + std::to_string(*total) + " bytes";
    const std::uint64_t percent = *total == 0 ? 100 : done * 100 / *total;
    text += "  " + std::to_string(percent) + " %";
  } else {
    text += " bytes";
  }
  const std::string rate = rateText(done, seconds);
  if (!rate.empty()) text += "  " + rate;
  return text;
}

void TransferProgress::fileStarted(const std::string& name, std::optional<std::uint64_t> total) {
  name_ = name;
  total_ = total;
  started_ = clock_();
  lastPaint_ = started_;
  if (terminal_) paint(progressText(name_, 0, total_, 0));
}

void TransferProgress::progressed(std::uint64_t done) {
  if (!terminal_) return;
  const auto now = clock_();
  if (now - lastPaint_ < paintInterval && !(total_ && done == *total_)) return;
  lastPaint_ = now;
  paint(progressText(name_, done, total_, secondsBetween(started_, now)));
}

void TransferProgress::fileEnded(const std::string& name, std::uint64_t bytes) {
  const double seconds = secondsBetween(started_, clock_());
  lastRate_ = seconds > 0 ? static_cast<double>(bytes) / seconds : 0;
  clear();
  std::string text = name + ": " + std::to_string(bytes) + " bytes " + verb_;
  char figures[64];
  std::snprintf(figures, sizeof figures, " in %.1f s", seconds);
  text += figures;
  const std::string rate = rateText(bytes, seconds);
  if (!rate.empty()) text += " (" + rate + ")";
  std::fprintf(out_, "%s\n", text.c_str());
  std::fflush(out_);
}

void TransferProgress::paint(const std::string& text) {
  std::string line = "\r" + text;
  if (text.size() < shownWidth_) line += std::string(shownWidth_ - text.size(), ' ');
  shownWidth_ = text.size();
  std::fputs(line.c_str(), out_);
  std::fflush(out_);
}

void TransferProgress::clear() {
  if (!terminal_ || shownWidth_ == 0) return;
  std::fprintf(out_, "\r%s\r", std::string(shownWidth_, ' ').c_str());
  std::fflush(out_);
  shownWidth_ = 0;
}

}  // namespace quarnel::cli
