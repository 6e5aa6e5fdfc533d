#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "asm/syntax_classes.h"
#include "tui/line_colourer.h"

namespace quarnel {

/// The editor palette entry that shows a syntax class: the text colour for
/// Plain, the editor's further colours (3 to 12) for the others.
std::uint8_t syntaxColourIndex(SyntaxClass syntaxClass);

/// Colours an editor's rows by the assembler's own reading of each line
/// (classifyLine), so a colour never promises what the assembler refuses.
class SyntaxColourer final : public tui::LineColourer {
 public:
  void colourLine(std::size_t line, std::string_view text,
                  std::vector<std::uint8_t>& colours) override;

 private:
  std::vector<SyntaxClass> classes_;  ///< kept between rows: no allocation per row
};

}  // namespace quarnel
