#pragma once

#include <string>
#include <string_view>

#include "asm/assembly_error.h"

namespace quarnel {

/// The assembler's only output besides the object file.
class MessageSink {
 public:
  virtual ~MessageSink() = default;

  /// Shows the text modally as an information message with one OK button and
  /// returns once the user has closed it. A carriage return (13) inside the
  /// text starts a new line; every other character is shown literally.
  virtual void showMessage(const std::string& text) = 0;

  /// Told of every error of a run just before its message is shown: where it
  /// stands and its message text without the box's framing (for an undefined
  /// label, the text naming it). Sinks that only show boxes ignore it.
  virtual void noteError(const AssemblyError& error, std::string_view text) {
    (void)error;
    (void)text;
  }
};

}  // namespace quarnel
