#include "tui/text.h"

#include <locale.h>
#include <wchar.h>
#include <wctype.h>

#include <array>

#include "base/ascii.h"
#include "base/code_page_437.h"

namespace tui {

using quarnel::codePage437;

namespace {

// Widths come from the C library's tables under a UTF-8 locale of its own,
// so the process locale stays what the program set.
class WidthLocale {
 public:
  WidthLocale() {
    // The first name the system knows is kept. When none exists locale_ stays null, and lower and
    // width turn to their fallbacks.
    for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
      locale_ = newlocale(LC_CTYPE_MASK, name, static_cast<locale_t>(nullptr));
      if (locale_ != static_cast<locale_t>(nullptr)) break;
    }
  }
  ~WidthLocale() {
    if (locale_ != static_cast<locale_t>(nullptr)) freelocale(locale_);
  }
  WidthLocale(const WidthLocale&) = delete;
  WidthLocale& operator=(const WidthLocale&) = delete;

  /// towlower's answer; ASCII and Latin-1 letters when no UTF-8 locale exists.
  char32_t lower(char32_t c) const {
    if (locale_ == static_cast<locale_t>(nullptr)) {
      if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
      return quarnel::asciiLowerCase(c);
    }
    return static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), locale_));
  }

  /// wcwidth's answer, or 1 for every character when no UTF-8 locale exists.
  int width(char32_t c) const {
    if (locale_ == static_cast<locale_t>(nullptr)) return 1;
    // wcwidth takes no locale argument, so the locale is switched around the call. uselocale acts
    // on the calling thread alone, and the old value must be put back before returning.
    locale_t old = uselocale(locale_);
    int w = wcwidth(static_cast<wchar_t>(c));
    uselocale(old);
    return w;
  }

 private:
  locale_t locale_ = static_cast<locale_t>(nullptr);
};

const WidthLocale& widthLocale() {
  static const WidthLocale locale;
  return locale;
}

// The width of a code point, -1 for one a terminal cannot show.
int rawWidth(char32_t c) {
  if (c >= 0x20 && c < 0x7F) return 1;
  if (c < 0x20 || c == 0x7F) return 1;  // shown as its code page 437 picture
  // wideTrail lies just above the last code point, so it must be turned away before the C library
  // is asked about it.
  if (c == wideTrail || c > 0x10FFFF) return -1;
  if (c >= 0x10000) return widthLocale().width(c);
  // Switching locales for each character of a repaint adds up: the widths
  // of the basic plane are asked once each. 127 marks one not asked yet.
  static std::array<std::int8_t, 0x10000> known = [] {
    std::array<std::int8_t, 0x10000> table{};
    table.fill(127);
    return table;
  }();
  std::int8_t& w = known[c];
  // The C library answers -1, 0, 1 or 2, so 127 cannot be mistaken for a width. The -1 of an
  // unprintable character is remembered too, which is why the table holds signed values.
  if (w == 127) w = static_cast<std::int8_t>(widthLocale().width(c));
  return w;
}

constexpr char32_t dottedCircle = 0x25CC;

}  // namespace

// The first byte gives the length and the top bits, and each later byte adds six: C3 A9 starts
// with 3, and 3 * 64 + 0x29 is 0xE9 (é).
DecodedChar decodeChar(std::string_view text, std::size_t at) {
  if (at >= text.size()) return DecodedChar{0, 0, false};
  auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  std::uint8_t b = byte(at);
  if (b < 0x80) return DecodedChar{b, 1, true};
  const DecodedChar invalid{replacementChar, 1, false};
  std::size_t length = 0;
  char32_t c = 0;
  // The range of the second byte rules out overlong forms, surrogates and
  // values above U+10FFFF.
  std::uint8_t low = 0x80, high = 0xBF;
  // C0 and C1 are left out because they could only start overlong forms of ASCII.
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2;
    c = b & 0x1Fu;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3;
    c = b & 0x0Fu;
    // E0 with a second byte under A0 would stay below U+0800, which two bytes can hold; ED with A0
    // or more would reach the surrogates from U+D800.
    if (b == 0xE0) low = 0xA0;
    if (b == 0xED) high = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4;
    c = b & 0x07u;
    // F0 90 starts at U+10000, the first value that needs four bytes, and F4 8F ends at U+10FFFF.
    if (b == 0xF0) low = 0x90;
    if (b == 0xF4) high = 0x8F;
  } else {
    return invalid;
  }
  // Only the first byte is given up when the text ends too soon; the caller moves on by one and
  // the bytes left are judged on their own.
  if (at + length > text.size()) return invalid;
  for (std::size_t k = 1; k < length; ++k) {
    std::uint8_t next = byte(at + k);
    if (k == 1 ? (next < low || next > high) : (next & 0xC0) != 0x80) return invalid;
    c = (c << 6) | (next & 0x3Fu);
  }
  return DecodedChar{c, length, true};
}

// The lower bound keeps characters below U+0300 from joining, whatever width the C library reports
// for them.
bool isCombining(char32_t c) { return c >= 0x300 && rawWidth(c) == 0; }

int charWidth(char32_t c) {
  int w = rawWidth(c);
  // An unprintable character counts 1 because cellChar shows replacementChar for it, which takes
  // one column.
  return w < 0 ? 1 : w;
}

namespace {

bool joins(const DecodedChar& d) { return d.valid && isCombining(d.code); }

}  // namespace

std::size_t nextChar(std::string_view text, std::size_t at) {
  if (at >= text.size()) return text.size();
  // An ASCII byte followed by another, or by the end, has no zero-width character to collect, so
  // nothing needs decoding.
  if (static_cast<std::uint8_t>(text[at]) < 0x80 &&
      (at + 1 == text.size() || static_cast<std::uint8_t>(text[at + 1]) < 0x80)) {
    return at + 1;
  }
  // Takes the first code point, then every valid combining one after it: "e" followed by CC 81
  // (U+0301) is one character of three bytes. Length 0 at the end of the text stops the loop.
  std::size_t p = at + decodeChar(text, at).length;
  for (;;) {
    DecodedChar d = decodeChar(text, p);
    if (d.length == 0 || !joins(d)) return p;
    p += d.length;
  }
}

namespace {

// The start of the code point (or invalid byte) that ends at at.
std::size_t prevCodePoint(std::string_view text, std::size_t at) {
  // A sequence counts only when it fills the whole distance back to at. One byte is not tried,
  // since ASCII and an invalid byte both end in the fallback of one step; at must be above 0.
  for (std::size_t back = 2; back <= 4 && back <= at; ++back) {
    DecodedChar d = decodeChar(text, at - back);
    if (d.valid && d.length == back) return at - back;
  }
  return at - 1;
}

}  // namespace

std::size_t prevChar(std::string_view text, std::size_t at) {
  if (at > text.size()) at = text.size();
  if (at == 0) return 0;
  std::size_t p = prevCodePoint(text, at);
  // Zero-width characters belong to the character before them.
  while (p > 0 && joins(decodeChar(text, p))) p = prevCodePoint(text, p);
  return p;
}

CellChar cellChar(std::string_view text, std::size_t at) {
  DecodedChar d = decodeChar(text, at);
  if (d.length == 0) return CellChar{U' ', 0};
  if (!d.valid) return CellChar{replacementChar, 1};
  int w = rawWidth(d.code);
  if (w < 0) return CellChar{replacementChar, 1};
  // Callers that step by nextChar get here only for a mark at the start of the text; a mark after
  // another character has been skipped along with it.
  if (w == 0 && d.code >= 0x300) return CellChar{dottedCircle, 1};
  return CellChar{displayChar(d.code), w == 0 ? 1 : w};
}

std::size_t prefixForWidth(std::string_view text, int width) {
  std::size_t p = 0;
  int used = 0;
  while (p < text.size()) {
    int w = cellChar(text, p).width;
    // A character is taken whole or not at all: two wide characters in a width of 3 give only the
    // first, as 2 + 2 is more than 3.
    if (used + w > width) break;
    used += w;
    p = nextChar(text, p);
  }
  return p;
}

std::u32string decodeUtf8(std::string_view text) {
  std::u32string out;
  // Each code point takes at least one byte, so the byte count is enough room.
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    DecodedChar d = decodeChar(text, i);
    out.push_back(d.code);
    i += d.length;
  }
  return out;
}

std::string encodeUtf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    // For 0xE9 the top bits give C0 | 3 = C3 and the low six give 80 | 29 = A9, the reverse of
    // decodeChar.
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
  return out;
}

std::string encodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) out += encodeUtf8(c);
  return out;
}

char32_t cp437ToUnicode(std::uint8_t c) { return codePage437[c]; }

std::uint8_t unicodeToCp437(char32_t c) {
  if (c >= 0x20 && c < 0x7F) return static_cast<std::uint8_t>(c);
  for (std::size_t i = 1; i < codePage437.size(); ++i) {
    if (codePage437[i] == c) return static_cast<std::uint8_t>(i);
  }
  return 0;
}

std::string fromCp437(std::string_view bytes) {
  std::string out;
  for (char b : bytes) out += encodeUtf8(codePage437[static_cast<std::uint8_t>(b)]);
  return out;
}

char32_t displayChar(char32_t c) {
  if (c < 0x20 || c == 0x7F) return codePage437[c];
  return c;
}

int textWidth(std::string_view text) {
  int width = 0;
  for (std::size_t p = 0; p < text.size(); p = nextChar(text, p)) width += cellChar(text, p).width;
  return width;
}

int cstrLen(std::string_view text) {
  int width = 0;
  std::size_t from = 0;
  for (;;) {
    std::size_t tilde = text.find('~', from);
    // Measures the pieces between tildes: "~F2~ Save" gives 0 + 2 + 5 = 7 columns.
    width += textWidth(text.substr(from, tilde == std::string_view::npos ? tilde : tilde - from));
    if (tilde == std::string_view::npos) return width;
    from = tilde + 1;
  }
}

char32_t foldCase(char32_t c) {
  if (c < 0x80) return quarnel::asciiLowerCase(c);
  return widthLocale().lower(c);
}

char32_t upperChar(char32_t c) {
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  return quarnel::asciiUpperCase(c);
}

char32_t hotLetter(std::string_view text) {
  std::size_t tilde = text.find('~');
  if (tilde == std::string_view::npos || tilde + 1 >= text.size()) return 0;
  std::u32string rest = decodeUtf8(text.substr(tilde + 1));
  // Two tildes in a row mark no letter and give 0, as does a tilde at the end of the text; "~é~"
  // gives É.
  if (rest.empty() || rest[0] == U'~') return 0;
  return upperChar(rest[0]);
}

}  // namespace tui
