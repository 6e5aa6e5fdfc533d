#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quarnel {

/// Where the statement scanner finds the next token of a line. Both the
/// scanner (nextToken) and the editor's colouring read lines through this
/// one function, so the two never disagree about a token's extent.
struct TokenSpan {
  /// First character of the token, after the blanks and tabs before it; the
  /// line's length when no token is left.
  std::size_t start = 0;
  /// One past the last character the scanner cuts off the line: a quoted
  /// token's closing quote is included, the blank that ends a plain token is
  /// not.
  std::size_t end = 0;
  /// A quoted token that runs to the end of the line without its closing
  /// quote; the scanner adds one to the token's text.
  bool unclosedQuote = false;

  bool empty() const { return start == end; }
};

/// Blank (32) and tab (9) separate the tokens of a line.
constexpr bool isTokenSeparator(char c) { return c == ' ' || c == '\t'; }

/// The next token of `line` at or after `from`: a token that starts with a
/// double quote runs to the next double quote (or the end of the line);
/// any other runs to the next blank or tab. Inline: the scanner calls it
/// twice per line.
inline TokenSpan findToken(std::string_view line, std::size_t from = 0) {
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

/// The token's text as the scanner hands it on: a quoted token always ends
/// with a double quote, whether or not the line had a closing one.
std::string tokenText(std::string_view line, const TokenSpan& span);

/// A statement whose mnemonic is empty or begins with "*" is a comment.
constexpr bool isCommentMnemonic(std::string_view mnemonic) {
  return mnemonic.empty() || mnemonic[0] == '*';
}

/// A first token that begins with ":" is a label field.
constexpr bool isLabelField(std::string_view token) { return !token.empty() && token[0] == ':'; }

}  // namespace quarnel
