#pragma once

#include <string>

#include "asm/message_sink.h"

namespace quarnel {

/// The assembler's messages as the environment shows them: a modal
/// information box with one OK button, of the default size.
class MessageBoxSink final : public MessageSink {
 public:
  void showMessage(const std::string& text) override;
};

}  // namespace quarnel
