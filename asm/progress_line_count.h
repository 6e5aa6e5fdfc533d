#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "asm/text_helpers.h"

namespace quarnel {

// The progress text of one line loop: "Ligne actuelle numero " and the
// loop's count. The count is advanced on the digits of the text itself, so
// that no number is converted and no string built for every line; the text
// is written anew only when a nested loop (an include) has written its own.
class ProgressLineCount {
 public:
  /// Counts one more line and writes the count into `text`, in place
  /// when `textIsOurs` (the text is as this count last wrote it).
  void advance(std::string& text, bool textIsOurs) {
    ++count_;
    if (!textIsOurs || text.size() <= prefix.size()) {
      text.assign(prefix);
      text += decimalText(count_);
      return;
    }
    char* const digits = text.data() + prefix.size();
    std::size_t i = text.size() - prefix.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i > 0) {
      ++digits[i - 1];
    } else {
      text.insert(prefix.size(), 1, '1');
    }
  }

 private:
  static constexpr std::string_view prefix = "Ligne actuelle numero ";
  std::uint32_t count_ = 0;
};

}  // namespace quarnel
