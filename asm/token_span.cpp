#include "asm/token_span.h"

namespace quarnel {

TokenSpan findToken(std::string_view line, std::size_t from) {
  TokenSpan span;
  std::size_t start = from < line.size() ? from : line.size();
  while (start < line.size() && isTokenSeparator(line[start])) ++start;
  span.start = start;
  span.end = start;
  if (start == line.size()) return span;
  if (line[start] == '"') {
    const std::size_t closing = line.find('"', start + 1);
    span.unclosedQuote = closing == std::string_view::npos;
    span.end = span.unclosedQuote ? line.size() : closing + 1;
    return span;
  }
  std::size_t end = start;
  while (end < line.size() && !isTokenSeparator(line[end])) ++end;
  span.end = end;
  return span;
}

std::string tokenText(std::string_view line, const TokenSpan& span) {
  std::string text(line.substr(span.start, span.end - span.start));
  if (span.unclosedQuote) text += '"';
  return text;
}

}  // namespace quarnel
