/*
 * Copies a token out of its line, closing a quote left open.
 */
#include "asm/token_span.h"

namespace quarnel {

std::string tokenText(std::string_view line, const TokenSpan& span) {
  std::string text(line.substr(span.start, span.end - span.start));
  if (span.unclosedQuote) text += '"';
  return text;
}

}  // namespace quarnel
