/*
 * Prints messages and error lines after passing them through terminalText, first clearing the
 * status line if there is one, and flushes each at once so that output on the two streams appears
 * in the order it was produced.
 */
#include "cli/printing_sink.h"

#include "cli/status_line.h"
#include "cli/terminal_text.h"

namespace quarnel::cli {

PrintingSink::PrintingSink(std::FILE* out, std::FILE* diagnostics, StatusLine* status)
    : out_(out), diagnostics_(diagnostics), status_(status) {}

// Holds one pair only: a second call replaces the first. An error's fileName must equal the name
// exactly to be swapped.
void PrintingSink::nameFile(const std::string& name, const std::string& shownAs) {
  renamedFile_ = name;
  shownAs_ = shownAs;
}

void PrintingSink::showMessage(const std::string& text) {
  if (status_) status_->clear();
  std::fputs((terminalText(text) + "\n").c_str(), out_);
  std::fflush(out_);
}

void PrintingSink::noteError(const AssemblyError& error, std::string_view text) {
  if (!diagnostics_) return;
  if (status_) status_->clear();
  const bool renamed = !renamedFile_.empty() && error.fileName == renamedFile_;
  const std::string& name = renamed ? shownAs_ : error.fileName;
  const std::string line = name + ":" + std::to_string(error.fileLine) + ": error " +
                           std::to_string(static_cast<int>(error.code)) + ": " + std::string(text);
  std::fputs((terminalText(line) + "\n").c_str(), diagnostics_);
  std::fflush(diagnostics_);
}

}  // namespace quarnel::cli
