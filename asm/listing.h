#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quarnel {

class NibbleImage;
class SymbolTable;

/// The listing of a run: for every source line read (lines of included
/// files marked), its address in nibbles, the digits it put into the image
/// and the line as written; then the symbol table sorted by name.
///
/// The run records the lines as it reads them; the text is made from the
/// finished image, so references resolved later show their patched digits.
/// Recording only reads the run: the object is the same with or without it.
class Listing {
 public:
  /// Digits shown on one line of the listing; longer data continues on
  /// lines of their own.
  static constexpr std::size_t digitsPerLine = 16;

  /// Records a line about to be handled; returns its number for setDigitCount.
  std::size_t addLine(std::uint32_t lineNumber, int includeDepth, std::uint32_t address,
                      std::string_view text);
  /// The number of digits the recorded line produced.
  void setDigitCount(std::size_t line, std::uint32_t count) { lines_[line].digitCount = count; }
  std::size_t lineCount() const { return lines_.size(); }

  /// Makes the listing text at the end of a successful run, `sourceName` in
  /// its heading.
  void finish(std::string_view sourceName, const NibbleImage& image, const SymbolTable& symbols);
  /// True once a successful run has made the text.
  bool finished() const { return finished_; }
  const std::string& text() const { return text_; }

 private:
  struct Line {
    std::uint32_t number;
    int includeDepth;
    std::uint32_t address;
    std::uint32_t digitCount;
    std::string text;
  };
  std::vector<Line> lines_;
  std::string text_;
  bool finished_ = false;
};

}  // namespace quarnel
