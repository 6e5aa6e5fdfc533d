#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tui {

/// Colours the text of an editor's rows beyond its one text colour (syntax
/// colouring). The editor asks only for the rows it draws, and draws the
/// selection and a marked line over these colours.
class LineColourer {
 public:
  virtual ~LineColourer() = default;

  /// Sets the colour of each byte of line (its text without the line end).
  /// On entry `colours` holds text.size() entries of 1, the editor's text
  /// colour; the values are entries of the editor's palette (see TEditor).
  /// A character takes the colour of its first byte.
  virtual void colourLine(std::size_t line, std::string_view text,
                          std::vector<std::uint8_t>& colours) = 0;
};

}  // namespace tui
