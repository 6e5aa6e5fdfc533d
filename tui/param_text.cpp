#include "tui/param_text.h"

#include <algorithm>
#include <vector>

#include "base/ascii.h"
#include "tui/static_text.h"
#include "tui/text.h"

namespace tui {

namespace {

std::string digits(unsigned long long value, unsigned base, bool upper) {
  std::string out;
  do {
    const char digit = quarnel::hexDigitCharacters[value % base];
    out.insert(out.begin(), upper ? digit : quarnel::asciiLowerCase(digit));
    value /= base;
  } while (value != 0);
  return out;
}

}  // namespace

std::string formatText(std::string_view format, std::initializer_list<FormatArg> args) {
  std::string out;
  const FormatArg* next = args.begin();
  std::size_t i = 0;
  while (i < format.size()) {
    char c = format[i++];
    // A percent sign that is the last character of the format has no directive after it and is
    // copied as it is.
    if (c != '%' || i >= format.size()) {
      out.push_back(c);
      continue;
    }
    bool left = false;
    bool zero = false;
    char sign = 0;
    // Flags may repeat and come in any order. A leading 0 is taken here and not as part of the
    // width, so %05d means zero padding to width 5.
    for (; i < format.size(); ++i) {
      char f = format[i];
      if (f == '-') {
        left = true;
      } else if (f == '0') {
        zero = true;
      } else if (f == '+') {
        sign = '+';
      } else if (f == ' ') {
        if (sign == 0) sign = ' ';
      } else {
        break;
      }
    }
    int width = 0;
    while (i < format.size() && format[i] >= '0' && format[i] <= '9')
      width = width * 10 + (format[i++] - '0');
    // -1 means that no precision was given; a point without digits means 0, which cuts a text to
    // nothing. Only the default branch below uses it.
    int precision = -1;
    if (i < format.size() && format[i] == '.') {
      ++i;
      precision = 0;
      while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
        precision = precision * 10 + (format[i++] - '0');
      }
    }
    while (i < format.size() && (format[i] == 'l' || format[i] == 'h')) ++i;
    // A format that ends inside a directive drops that directive: "ab%-5" gives "ab".
    if (i >= format.size()) break;
    char conversion = format[i++];
    if (conversion == '%') {
      out.push_back('%');
      continue;
    }
    std::string piece;
    bool numeric = false;
    // Without a parameter the piece stays empty but is still padded, so %5d then gives five
    // blanks.
    if (next != args.end()) {
      const auto& value = next->value();
      ++next;
      const auto* number = std::get_if<long long>(&value);
      const auto* text = std::get_if<std::string>(&value);
      switch (conversion) {
        case 'd':
        case 'i':
        case 'u':
        case 'x':
        case 'X':
          if (number != nullptr) {
            numeric = true;
            // For u, x and X a negative number is shown as its 64-bit unsigned pattern: -1 with %x
            // gives sixteen f digits.
            bool negative =
                *number < 0 && conversion != 'x' && conversion != 'X' && conversion != 'u';
            // Negating in unsigned arithmetic also works for the smallest long long, whose
            // positive counterpart does not fit the signed type.
            unsigned long long magnitude = negative
                                               ? 0ULL - static_cast<unsigned long long>(*number)
                                               : static_cast<unsigned long long>(*number);
            piece = digits(magnitude, conversion == 'x' || conversion == 'X' ? 16 : 10,
                           conversion == 'X');
            if (negative) {
              piece.insert(piece.begin(), '-');
            } else if (sign != 0 && conversion != 'x' && conversion != 'X') {
              piece.insert(piece.begin(), sign);
            }
          } else {
            piece = *text;
          }
          break;
        case 'c':
          piece = number != nullptr ? encodeUtf8(static_cast<char32_t>(*number))
                                    : encodeUtf8(decodeUtf8(*text).substr(0, 1));
          break;
        default:  // 's' and anything unknown
          piece = number != nullptr ? std::to_string(*number) : *text;
          if (precision >= 0) {
            std::u32string chars = decodeUtf8(piece);
            if (static_cast<int>(chars.size()) > precision)
              piece = encodeUtf8(chars.substr(0, static_cast<std::size_t>(precision)));
          }
          break;
      }
    }
    int length = static_cast<int>(decodeUtf8(piece).size());
    if (length < width) {
      auto pad = static_cast<std::size_t>(width - length);
      if (left) {
        piece.append(pad, ' ');
      } else if (zero && numeric) {
        // Zeros go after a sign: -42 with %06d has length 3, gets three zeros at index 1 and
        // becomes "-00042".
        std::size_t at =
            !piece.empty() && (piece[0] == '-' || piece[0] == '+' || piece[0] == ' ') ? 1 : 0;
        piece.insert(at, pad, '0');
      } else {
        piece.insert(0, pad, ' ');
      }
    }
    out += piece;
  }
  return out;
}

TParamText::TParamText(const TRect& bounds) : TStaticText(bounds, "") {}

void TParamText::SetText(std::string_view format, std::initializer_list<FormatArg> args) {
  ReplaceText(formatText(format, args));
  DrawView();
}

}  // namespace tui
