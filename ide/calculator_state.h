#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quarnel {

/// Where the calculator stands in the entry of a number.
enum CalculatorStatus : std::uint8_t {
  csFirst = 0,  ///< the next digit starts a new number
  csValid = 1,  ///< a number is being entered
  csError = 2,  ///< the display shows "Error"; only "C" has an effect
};

/// The state of one calculator: the number shown, its sign, the pending
/// operation and its left operand. Every key of the keyboard and every
/// button ends in `calcKey`; the view only forwards them and draws
/// `displayText`. No terminal code here, so a test drives it directly.
class CalculatorState {
 public:
  /// Longest number shown, without the sign.
  static constexpr std::size_t maxNumberLength = 15;

  /// Key codes besides the printable ASCII ones.
  static constexpr char32_t keyBackspace = 8;
  static constexpr char32_t keyEnter = 13;
  static constexpr char32_t keyEscape = 27;
  static constexpr char32_t keyDelete = 127;        ///< acts as backspace
  static constexpr char32_t keyLeftArrow = 0x2190;  ///< "←" button: backspace
  static constexpr char32_t keyPlusMinus = 0x00B1;  ///< "±" button: sign

  /// A cleared calculator: status csFirst, number "0", sign " ",
  /// operator "=", operand 0.
  CalculatorState();

  /// The entry status.
  CalculatorStatus status() const { return status_; }
  /// The digits shown, with at most one point, without the sign
  /// (or "Error"); at most 15 characters.
  const std::string& number() const { return number_; }
  /// ' ' (positive) or '-'.
  char sign() const { return sign_; }
  /// The pending operation: '=', '+', '-', '*', '/', '%' or 13 (Enter).
  char pendingOperator() const { return operator_; }
  /// The left operand of the pending operation.
  long double operand() const { return operand_; }

  /// The display line of `width` columns: blanks, the sign at column
  /// width - L - 2 and the number from column width - L - 1 on, L being
  /// the number's length; columns outside the line are dropped.
  std::string displayText(int width) const;

  /// Sign followed by number read as a decimal number (leading blanks, one
  /// sign "+", "-" or blank, digits with an optional point, optional
  /// exponent); a text that does not read as a whole gives 0.
  long double value() const;

  /// One key, as a Unicode code point: digits, ".", the operators
  /// "+-*/=%" and Enter, "C" (either case), backspace (8 or 127), Esc or
  /// "←" (backspace too), "_" or "±" (sign). Any other key does nothing.
  void calcKey(char32_t key);

 private:
  /// status csFirst, number "0", sign " ", operator "="; operand is kept.
  void clear();
  /// Starts a new number if the next digit is to start one.
  void checkFirst();
  /// Shows "Error" and locks the calculator until "C".
  void error();
  /// Shows r with at most ten decimals, cut to 15 characters; "Error"
  /// when it has more than 15 digits before the point.
  void show(long double r);
  /// The key of an operator: applies the pending operation, then makes
  /// the key the pending one.
  void operatorKey(char key);

  CalculatorStatus status_ = csFirst;
  std::string number_;
  char sign_ = ' ';
  char operator_ = '=';
  long double operand_ = 0;
};

}  // namespace quarnel
