#pragma once

// The source the editor's benchmarks work on, with and without a screen.

#include <string>

namespace bench {

/// 30 000 lines of assembly-like text, about 1 MB, made once.
inline const std::string& editorSourceText() {
  static const std::string text = [] {
    std::string out;
    for (int i = 0; i < 30000; ++i) {
      out += "LABEL" + std::to_string(i) +
             "\tA=A+B\tW\t% a comment that fills the line up to about 34 bytes\n";
    }
    return out;
  }();
  return text;
}

}  // namespace bench
