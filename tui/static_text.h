#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tui/view.h"

namespace tui {

/// One line of a broken text: where it starts and what it shows.
struct TextLine {
  int indent = 0;
  std::string text;
};

/// Breaks text into at most maxLines lines of at most width columns: a
/// carriage return (optionally followed by a line feed) starts a new line,
/// a line too long breaks before its last word that does not fit (or in
/// the word when the word alone is too long), blanks at a break are
/// dropped, blanks at the start of a line are kept. A character 3 at the
/// start of a line centres it and the following ones up to the next
/// carriage return.
std::vector<TextLine> breakText(std::string_view text, int width, int maxLines);

/// A view showing a fixed text broken into lines.
class TStaticText : public TView {
 public:
  TStaticText(const TRect& bounds, std::string_view text);

  const std::string& text() const { return text_; }
  const TPalette* GetPalette() const override;
  void Draw() override;

 protected:
  /// Replaces the text; the caller redraws.
  void ReplaceText(std::string text) { text_ = std::move(text); }

 private:
  std::string text_;
};

}  // namespace tui
