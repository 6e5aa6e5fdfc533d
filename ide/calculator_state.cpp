#include "ide/calculator_state.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "base/ascii.h"

namespace quarnel {
namespace {

/// Longest text show() accepts once the sign is gone: 15 digits, the point
/// and ten decimals.
constexpr std::size_t maxShownLength = 26;
constexpr int shownDecimals = 10;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

/// 10 to the power k; exact up to 10^27 in the extended type.
long double powerOfTen(int k) {
  long double result = 1;
  for (int i = 0; i < k; ++i) result *= 10;
  return result;
}

/// Reads a whole decimal text: leading blanks, an optional sign, digits
/// with an optional point (digits may stand on either side of it), an
/// optional exponent. Locale-independent on purpose: the environment runs
/// under the user's locale, whose decimal separator may not be a point.
/// Returns false when the text does not read as a whole.
bool readDecimal(std::string_view text, long double& result) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  long double mantissa = 0;
  int digits = 0;
  int scale = 0;  // decimals after the point
  bool point = false;
  for (; i < n; ++i) {
    const char c = text[i];
    if (isDigit(c)) {
      mantissa = mantissa * 10 + (c - '0');
      ++digits;
      if (point) ++scale;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits == 0) return false;
  int exponent = 0;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool negativeExponent = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
      negativeExponent = text[i] == '-';
      ++i;
    }
    if (i == n || !isDigit(text[i])) return false;
    for (; i < n && isDigit(text[i]); ++i) {
      // Far beyond the type's range already: stop growing.
      if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
    }
    if (negativeExponent) exponent = -exponent;
  }
  if (i != n) return false;
  const int power = exponent - scale;
  // Dividing by an exact power of ten rounds once, so "0.1" reads as the
  // nearest value to 0.1.
  if (power >= 0) {
    mantissa = power <= 27 ? mantissa * powerOfTen(power)
                           : mantissa * std::pow(10.0L, static_cast<long double>(power));
  } else {
    mantissa = -power <= 27 ? mantissa / powerOfTen(-power)
                            : mantissa / std::pow(10.0L, static_cast<long double>(-power));
  }
  result = negative ? -mantissa : mantissa;
  return true;
}

}  // namespace

CalculatorState::CalculatorState() { clear(); }

std::string CalculatorState::displayText(int width) const {
  if (width <= 0) return {};
  std::string line(static_cast<std::size_t>(width), ' ');
  const int length = static_cast<int>(number_.size());
  const int first = width - length - 1;
  if (first - 1 >= 0) line[static_cast<std::size_t>(first - 1)] = sign_;
  for (int k = 0; k < length; ++k) {
    const int column = first + k;
    if (column >= 0 && column < width) {
      line[static_cast<std::size_t>(column)] = number_[static_cast<std::size_t>(k)];
    }
  }
  return line;
}

long double CalculatorState::value() const {
  std::string text(1, sign_);
  text += number_;
  long double result = 0;
  return readDecimal(text, result) ? result : 0;
}

void CalculatorState::calcKey(char32_t key) {
  key = asciiUpperCase(key);
  if (status_ == csError && key != 'C') key = ' ';

  if (key >= '0' && key <= '9') {
    checkFirst();
    if (number_ == "0") number_.clear();
    number_ += static_cast<char>(key);
    if (number_.size() > maxNumberLength) number_.resize(maxNumberLength);
  } else if (key == '.') {
    checkFirst();
    if (number_.find('.') == std::string::npos) {
      number_ += '.';
      if (number_.size() > maxNumberLength) number_.resize(maxNumberLength);
    }
  } else if (key == keyBackspace || key == keyDelete || key == keyEscape || key == keyLeftArrow) {
    checkFirst();
    if (number_.size() == 1) {
      number_ = "0";
    } else {
      number_.pop_back();
    }
  } else if (key == '_' || key == keyPlusMinus) {
    sign_ = sign_ == ' ' ? '-' : ' ';
  } else if (key == '+' || key == '-' || key == '*' || key == '/' || key == '=' || key == '%' ||
             key == keyEnter) {
    operatorKey(static_cast<char>(key));
  } else if (key == 'C') {
    clear();
  }
}

void CalculatorState::clear() {
  status_ = csFirst;
  number_ = "0";
  sign_ = ' ';
  operator_ = '=';
}

void CalculatorState::checkFirst() {
  if (status_ == csFirst) {
    status_ = csValid;
    number_ = "0";
    sign_ = ' ';
  }
}

void CalculatorState::error() {
  status_ = csError;
  number_ = "Error";
  sign_ = ' ';
}

void CalculatorState::show(long double r) {
  char buffer[64];
  const auto [end, failure] = std::isfinite(r)
                                  ? std::to_chars(buffer, buffer + sizeof buffer, r,
                                                  std::chars_format::fixed, shownDecimals)
                                  : std::to_chars_result{buffer, std::errc::value_too_large};
  if (failure != std::errc()) {
    error();
    return;
  }
  std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
  char sign = ' ';
  if (!text.empty() && text.front() == '-') {
    sign = '-';
    text.remove_prefix(1);
  }
  if (text.size() > maxShownLength) {
    error();
    return;
  }
  if (text.find('.') != std::string_view::npos) {
    while (!text.empty() && text.back() == '0') text.remove_suffix(1);
    if (!text.empty() && text.back() == '.') text.remove_suffix(1);
  }
  number_ = std::string(text.substr(0, maxNumberLength));
  // A negative result that rounds to nothing (or a negative zero) is shown
  // as a plain 0, not "-0".
  sign_ = number_ == "0" ? ' ' : sign;
}

void CalculatorState::operatorKey(char key) {
  if (status_ == csValid) {
    status_ = csFirst;
    long double r = value();
    if (key == '%') {
      if (operator_ == '+' || operator_ == '-') {
        r = operand_ * r / 100;
      } else if (operator_ == '*' || operator_ == '/') {
        r = r / 100;
      }
    }
    switch (operator_) {
      case '+':
        show(operand_ + r);
        break;
      case '-':
        show(operand_ - r);
        break;
      case '*':
        show(operand_ * r);
        break;
      case '/':
        if (r == 0) {
          error();
        } else {
          show(operand_ / r);
        }
        break;
      default:
        break;  // "=", "%" and Enter compute nothing
    }
  }
  operator_ = key;
  operand_ = value();
}

}  // namespace quarnel
