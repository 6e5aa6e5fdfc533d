#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "asm/padded_line.h"

namespace quarnel {

/// Where a token of a line begins and ends, as findToken cuts it. findToken
/// is the rule: the editor's colouring reads lines through it, and the line
/// loop's own cutter (cutTwoTokensInBlock) leaves to it what one block does
/// not settle, so the two never disagree about a token's extent.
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

namespace token_blocks {

// Where SSE2 is there, lines are scanned sixteen bytes at a time: a
// statement line starts with some nine blanks and has more between its
// tokens, each of which a loop of single bytes would take in turn.
// Elsewhere the loops of single bytes stay.
#if defined(__SSE2__) && defined(__GNUC__)
inline constexpr bool enabled = true;
inline constexpr std::size_t width = 16;

/// One bit per byte of the block at `at` (bit i for byte i) that is a blank
/// or a tab.
[[gnu::always_inline]] inline unsigned separatorBits(const char* at) {
  const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  const __m128i blank = _mm_cmpeq_epi8(block, _mm_set1_epi8(' '));
  const __m128i tab = _mm_cmpeq_epi8(block, _mm_set1_epi8('\t'));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(blank, tab)));
}

/// One bit per byte of the block at `at` that is a double quote.
[[gnu::always_inline]] inline unsigned quoteBits(const char* at) {
  const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8('"'))));
}

/// The first place at or after `from` whose bit `marks` (of the separator
/// bits of a block) sets; the line's length when there is none. The line
/// holds at least one block.
template <class Marks>
[[gnu::always_inline]] inline std::size_t findMarked(std::string_view line, std::size_t from,
                                                     Marks marks) {
  const std::size_t size = line.size();
  for (; from + width <= size; from += width) {
    const unsigned found = marks(separatorBits(line.data() + from));
    if (found != 0) return from + static_cast<std::size_t>(__builtin_ctz(found));
  }
  if (from >= size) return size;
  // The rest is shorter than a block: the line's last block, without the
  // bytes before `from`.
  const std::size_t base = size - width;
  const unsigned found = marks(separatorBits(line.data() + base)) >> (from - base);
  return found != 0 ? from + static_cast<std::size_t>(__builtin_ctz(found)) : size;
}
#else
inline constexpr bool enabled = false;
inline constexpr std::size_t width = 16;
inline unsigned separatorBits(const char* at) {
  unsigned bits = 0;
  for (unsigned i = 0; i < width; ++i) bits |= unsigned{isTokenSeparator(at[i])} << i;
  return bits;
}
template <class Marks>
std::size_t findMarked(std::string_view line, std::size_t, Marks) {
  return line.size();
}
#endif

}  // namespace token_blocks

/// The first place at or after `from` that is no blank or tab, or the
/// line's length.
[[gnu::always_inline]] inline std::size_t skipSeparators(std::string_view line, std::size_t from) {
  // Most comment lines start with their "*": one test, no block.
  if (from < line.size() && !isTokenSeparator(line[from])) return from;
  if constexpr (token_blocks::enabled) {
    if (line.size() >= token_blocks::width) {
      return token_blocks::findMarked(line, from, [](unsigned bits) { return ~bits & 0xFFFFu; });
    }
  }
  while (from < line.size() && isTokenSeparator(line[from])) ++from;
  return from;
}

/// skipSeparators from the start of a line that is followed by readable
/// bytes (a reader's line): one block is read whatever the line's length,
/// so that the indentation of a short statement ("         RTN") is not
/// read a byte at a time.
[[gnu::always_inline]] inline std::size_t skipIndentation(PaddedLine line) {
  if (line.empty() || !isTokenSeparator(line[0])) return 0;
  if constexpr (token_blocks::enabled) {
    const unsigned found = ~token_blocks::separatorBits(line.data()) & 0xFFFFu;
    if (found != 0) {
      const auto first = static_cast<std::size_t>(__builtin_ctz(found));
      return first < line.size() ? first : line.size();
    }
  }
  return skipSeparators(line, 0);
}

/// The first blank or tab at or after `from`, or the line's length.
[[gnu::always_inline]] inline std::size_t findSeparator(std::string_view line, std::size_t from) {
  if constexpr (token_blocks::enabled) {
    if (line.size() >= token_blocks::width) {
      return token_blocks::findMarked(line, from, [](unsigned bits) { return bits; });
    }
  }
  while (from < line.size() && !isTokenSeparator(line[from])) ++from;
  return from;
}

/// The next token of `line` at or after `from`: a token that starts with a
/// double quote runs to the next double quote (or the end of the line);
/// any other runs to the next blank or tab. Inline: the line loop calls it
/// for the statements cutTwoTokensInBlock leaves to it.
[[gnu::always_inline]] inline TokenSpan findToken(std::string_view line, std::size_t from = 0) {
  TokenSpan span;
  const std::size_t start = skipSeparators(line, from < line.size() ? from : line.size());
  span.start = start;
  span.end = start;
  if (start == line.size()) return span;
  if (line[start] == '"') {
    const std::size_t closing = line.find('"', start + 1);
    span.unclosedQuote = closing == std::string_view::npos;
    span.end = span.unclosedQuote ? line.size() : closing + 1;
    return span;
  }
  span.end = findSeparator(line, start + 1);
  return span;
}

/// The first two tokens of `rest`, which starts at a token's first byte, as
/// two calls of findToken cut them; `rest` loses them. They are read from the
/// separator bits of one 32-byte block: the mnemonic and operand of nearly
/// every statement lie within 32 bytes of the mnemonic. The block may run
/// past the end of `rest`, so 32 bytes from its start must be readable (the
/// reader's lines have such padding). False, with nothing cut, where the
/// block does not settle the cuts (a first token that is quoted, one that
/// may run past the block, an operand whose quote the block does not close,
/// or no SSE2): findToken then cuts them.
[[gnu::always_inline]] inline bool cutTwoTokensInBlock(PaddedLine& rest, std::string_view& first,
                                                       std::string_view& second) {
#if defined(__SSE2__) && defined(__GNUC__)
  const char* const at = rest.data();
  const std::size_t size = rest.size();
  if (size == 0 || at[0] == '"') return false;
  const std::uint32_t inLine = size >= 32 ? ~std::uint32_t{0} : (std::uint32_t{1} << size) - 1;
  const std::uint32_t separators =
      (token_blocks::separatorBits(at) | token_blocks::separatorBits(at + 16) << 16) & inLine;
  // A token ends at a separator or at the end of the line.
  const std::uint32_t ends = separators | ~inLine;
  if (ends == 0) return false;  // the first token may run past the block
  const auto firstEnd = static_cast<std::size_t>(__builtin_ctz(ends));
  const std::uint32_t later = firstEnd >= 31 ? 0 : ~std::uint32_t{0} << (firstEnd + 1);
  const std::uint32_t starts = ~separators & inLine & later;
  std::size_t secondStart = size;
  std::size_t secondEnd = size;
  if (starts != 0) {
    secondStart = static_cast<std::size_t>(__builtin_ctz(starts));
    if (at[secondStart] == '"') {
      // A quoted operand (ASC "..."): it ends after its closing quote.
      const std::uint32_t closing =
          (token_blocks::quoteBits(at) | token_blocks::quoteBits(at + 16) << 16) & inLine &
          (~std::uint32_t{1} << secondStart);
      if (closing == 0) return false;  // past the block, or never closed
      secondEnd = static_cast<std::size_t>(__builtin_ctz(closing)) + 1;
    } else {
      const std::uint32_t secondEnds = ends & (~std::uint32_t{0} << secondStart);
      if (secondEnds == 0) return false;  // the second token may run past the block
      secondEnd = static_cast<std::size_t>(__builtin_ctz(secondEnds));
    }
  } else if (size > 32) {
    return false;  // blanks past the block: a token may follow them
  }
  first = std::string_view(at, firstEnd);
  second = std::string_view(at + secondStart, secondEnd - secondStart);
  rest = rest.from(secondEnd);
  return true;
#else
  (void)rest;
  (void)first;
  (void)second;
  return false;
#endif
}

/// findToken's token at `rest`, a part of `line` that runs to its end, cut
/// off `rest`.
[[gnu::always_inline]] inline std::string_view cutNextToken(PaddedLine line, PaddedLine& rest) {
  const TokenSpan span = findToken(line, static_cast<std::size_t>(rest.data() - line.data()));
  rest = line.from(span.end);
  return {line.data() + span.start, span.end - span.start};
}

/// The first two tokens of `rest`, a part of `line` that runs to its end
/// and starts at a token's first byte, as two calls of findToken cut them;
/// `rest` loses them. This is the line loop's token cutter: the block cut
/// where it settles them (nearly every statement), else findToken, which is
/// searched in the whole line so that it reads blocks up to its end however
/// little is left. Inline, and views rather than copies: it runs for every
/// statement line (bench/README.md has what a call and a copy cost).
[[gnu::always_inline]] inline void cutTwoTokens(PaddedLine line, PaddedLine& rest,
                                                std::string_view& first, std::string_view& second) {
  if (cutTwoTokensInBlock(rest, first, second)) return;
  first = cutNextToken(line, rest);
  second = cutNextToken(line, rest);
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
