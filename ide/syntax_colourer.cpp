#include "ide/syntax_colourer.h"

#include <array>

namespace quarnel {
namespace {

// In the order of SyntaxClass.
constexpr std::array<std::uint8_t, syntaxClassCount> colourIndices = {
    1,   // Plain: the editor's text colour
    3,   // Comment
    4,   // Remark
    5,   // Label
    6,   // Mnemonic
    7,   // UnknownMnemonic
    8,   // Number
    9,   // HexDigits
    10,  // Quoted
    11,  // Include
    12,  // Constant
};

}  // namespace

std::uint8_t syntaxColourIndex(SyntaxClass syntaxClass) {
  return colourIndices[static_cast<std::size_t>(syntaxClass)];
}

void SyntaxColourer::colourLine(std::size_t /*line*/, std::string_view text,
                                std::vector<std::uint8_t>& colours) {
  classifyLine(text, classes_);
  for (std::size_t i = 0; i < classes_.size(); ++i) colours[i] = syntaxColourIndex(classes_[i]);
}

}  // namespace quarnel
