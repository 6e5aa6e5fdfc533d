#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "asm/message_sink.h"

namespace quarnel::cli {

class StatusLine;

/// The run's messages as quarnel-asm prints them: each message to standard
/// output as it comes, one line per carriage return, then an empty line;
/// with `--diagnostics` each error also as "FILE:LINE: error N: TEXT" on
/// standard error, the form editors and build tools read.
class PrintingSink final : public MessageSink {
 public:
  /// `diagnostics` is null when they are not wanted; `status`, when given,
  /// is cleared before anything is printed.
  PrintingSink(std::FILE* out, std::FILE* diagnostics, StatusLine* status);

  /// How a file name is shown in the diagnostics (the standard input's
  /// device as "<stdin>").
  void nameFile(const std::string& name, const std::string& shownAs);

  void showMessage(const std::string& text) override;
  void noteError(const AssemblyError& error, std::string_view text) override;

 private:
  std::FILE* out_;
  std::FILE* diagnostics_;
  StatusLine* status_;
  std::string renamedFile_;
  std::string shownAs_;
};

}  // namespace quarnel::cli
