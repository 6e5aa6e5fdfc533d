/*
 * Passes assembler messages to a modal box, so the run waits for the answer.
 */
#include "ide/message_box_sink.h"

#include "tui/message_box.h"

namespace quarnel {

void MessageBoxSink::showMessage(const std::string& text) {
  tui::MessageBox(text, tui::mfInformation | tui::mfOKButton);
}

}  // namespace quarnel
