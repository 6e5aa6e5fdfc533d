#pragma once

#include <string>

namespace quarnel {

/// The assembler's only output besides the object file.
class MessageSink {
 public:
  virtual ~MessageSink() = default;

  /// Shows the text modally as an information message with one OK button and
  /// returns once the user has closed it. A carriage return (13) inside the
  /// text starts a new line; every other character is shown literally.
  virtual void showMessage(const std::string& text) = 0;
};

}  // namespace quarnel
