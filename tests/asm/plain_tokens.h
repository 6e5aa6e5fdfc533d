#pragma once

// The token rule read a byte at a time, with nothing of the scanner's block
// reading: the oracle the scanner's cutters are held to.

#include <cstddef>
#include <string_view>

#include "asm/token_span.h"

namespace quarnel::testing {

/// The next token at or after `from`: blanks and tabs before it skipped; a
/// token that starts with a double quote runs to the next one (or the end of
/// the line), any other to the next blank or tab.
inline TokenSpan plainToken(std::string_view line, std::size_t from) {
  TokenSpan span;
  std::size_t start = from < line.size() ? from : line.size();
  while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) ++start;
  std::size_t end = start;
  if (start < line.size() && line[start] == '"') {
    end = start + 1;
    while (end < line.size() && line[end] != '"') ++end;
    span.unclosedQuote = end == line.size();
    if (!span.unclosedQuote) ++end;
  } else {
    while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
  }
  span.start = start;
  span.end = end;
  return span;
}

}  // namespace quarnel::testing
