/*
 * Feeds key sequences to a CalculatorState and checks the display line and the state behind it. A
 * table of sequences covers arithmetic, percentages, rounding, cutting, corrections and the sign;
 * the display is compared once all keys of a case are in. Further tests read the status, number,
 * sign, pending operator and operand directly, and vary the width of the display. Table cases each
 * start from a fresh state, because a locked error or a pending operator would otherwise carry
 * over into the next case.
 */
#include "ide/calculator_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quarnel {
namespace {

/// Readable form of a key sequence for failure messages.
std::string describe(const std::u32string& keys) {
  std::string text;
  for (const char32_t key : keys) {
    switch (key) {
      case 8: text += "<BS>"; break;
      case 13: text += "<Enter>"; break;
      case 27: text += "<Esc>"; break;
      case 127: text += "<Del>"; break;
      case 0x2190: text += "<Left>"; break;
      case 0x00B1: text += "<+/->"; break;
      default:
        // Printable ASCII runs from 32 to 126. Other keys without a name above appear as their
        // decimal code, so U+1F600 becomes <128512>.
        if (key >= 32 && key < 127) {
          text += static_cast<char>(key);
        } else {
          text += "<" + std::to_string(static_cast<unsigned long>(key)) + ">";
        }
    }
  }
  return text;
}

// The keys are 32-bit characters because some of them, such as U+2190 and U+1F600, do not fit in a
// byte.
struct KeyCase {
  std::u32string keys;
  const char* display;  // the 18 columns of the display line
};

// Columns:  "012345678901234567"
const KeyCase keyCases[] = {
    {U"",                   "                0 "},
    {U"12+3=",              "               15 "},
    {U"12+3=+4=",           "               19 "},
    {U"2+3*4=",             "               20 "},
    {U"6+*2=",              "               12 "},  // a second operator replaces the first
    {U"6*7\r",              "               42 "},  // Enter acts as "="
    {U"12+3=4",             "                4 "},  // a digit after a result starts anew
    {U"3-5=",               "               -2 "},
    {U"0.1+0.2=",           "              0.3 "},
    {U"1.5*2=",             "                3 "},
    // Division by zero locks the calculator until "C".
    {U"7/0=",               "            Error "},
    {U"7/0=12345",          "            Error "},
    {U"7/0=\b\x1b\u00B1_.+=%\r",  "            Error "},
    {U"7/0=C",              "                0 "},
    {U"7/0=c8*2=",          "               16 "},
    {U"5/0%",               "            Error "},
    // Percentages.
    {U"200+10%",            "              220 "},
    {U"200-10%",            "              180 "},
    {U"50*10%",             "                5 "},
    {U"50/10%",             "              500 "},
    {U"200+10%=",           "              220 "},
    {U"200+10%+5=",         "              225 "},
    {U"50%",                "               50 "},  // nothing pending: nothing computed
    // Ten decimals, rounded by the conversion.
    {U"1/3=",               "     0.3333333333 "},
    {U"2/3=",               "     0.6666666667 "},
    // Fifteen characters at most, cut and not rounded.
    {U"1234567890123456",   "  123456789012345 "},
    {U"123456789012345.",   "  123456789012345 "},
    {U"2000000/3=",         "  666666.66666666 "},
    {U"1234567/3=",         "  411522.33333333 "},
    {U"25000000000001/2=",  "  12500000000000. "},
    {U"99999999999999+1=",  "  100000000000000 "},
    {U"999999999999999+1=", "            Error "},  // sixteen digits before the point
    {U"999999999999999*10=", "            Error "},
    // Points.
    {U"1..5",               "              1.5 "},
    {U".",                  "               0. "},
    {U"0000",               "                0 "},
    {U"0.0",                "              0.0 "},
    // Backspace, Esc and the arrow button all remove the last character.
    {U"7\b",                "                0 "},
    {U"12\b",               "                1 "},
    {U"12\x1b",             "                1 "},
    {U"12\u2190",           "                1 "},
    {U"12\x7f",             "                1 "},
    {U"1.\b",               "                1 "},
    {U"12+3=\b",            "                0 "},  // after a result: a new number
    // The sign.
    {U"5\u00B1",            "               -5 "},
    {U"5_",                 "               -5 "},
    {U"5\u00B1\u00B1",      "                5 "},
    {U"5\u00B1+3=",         "               -2 "},
    {U"12+3=\u00B1",        "              -15 "},
    {U"12+3=\u00B17",       "                7 "},
    {U"12+3=\u00B1+4=",     "              -11 "},
    {U"\u00B1",             "               -0 "},
    // No "-0" from a computation.
    {U"5\u00B1*0=",         "                0 "},
    {U"0-0.00000000001=",   "                0 "},
    // Unknown keys do nothing.
    {U"1x2 #\t\U0001F600",  "               12 "},
};

// Operations run from left to right without precedence: 2+3*4= makes 5, then 20. With + or -
// pending, percent takes a share of the operand, so 200+10% adds 20 and shows 220; with / pending
// it divides by the fraction, so 50/10% is 50/0.1 = 500. A result gets at most ten decimals and is
// then cut to 15 characters: 2000000/3 is 666666.6666666667 and shows as 666666.66666666.
TEST(CalculatorState, KeySequencesShowTheirDisplay) {
  for (const KeyCase& c : keyCases) {
    CalculatorState state;
    for (const char32_t key : c.keys) state.calcKey(key);
    EXPECT_EQ(state.displayText(18), c.display) << describe(c.keys);
  }
}

// C resets the status, the number and the pending operator, but the left operand, 25 here, stays
// in place.
TEST(CalculatorState, StartsClearedAndClearKeepsTheOperand) {
  CalculatorState state;
  EXPECT_EQ(state.status(), csFirst);
  EXPECT_EQ(state.number(), "0");
  EXPECT_EQ(state.sign(), ' ');
  // '=' as the pending operator means that no operation is waiting for a second operand.
  EXPECT_EQ(state.pendingOperator(), '=');
  EXPECT_EQ(state.operand(), 0);

  // The loop also covers the literal's terminating zero, so calcKey receives key 0 last; it must
  // leave the state alone like any unknown key. The same holds for the other loops over a bare
  // literal.
  for (const char32_t key : U"25+3") state.calcKey(key);
  EXPECT_EQ(state.status(), csValid);
  EXPECT_EQ(state.pendingOperator(), '+');
  EXPECT_EQ(state.operand(), 25);
  state.calcKey('C');
  EXPECT_EQ(state.status(), csFirst);
  EXPECT_EQ(state.number(), "0");
  EXPECT_EQ(state.pendingOperator(), '=');
  EXPECT_EQ(state.operand(), 25);
}

// The failed division replaces the number by the word Error and the operand by 0, so nothing of
// 9/0 is left to compute with once C unlocks the state.
TEST(CalculatorState, ErrorLocksUntilClear) {
  CalculatorState state;
  for (const char32_t key : U"9/0=") state.calcKey(key);
  EXPECT_EQ(state.status(), csError);
  EXPECT_EQ(state.number(), "Error");
  EXPECT_EQ(state.sign(), ' ');
  EXPECT_EQ(state.operand(), 0);
  state.calcKey('C');
  EXPECT_EQ(state.status(), csFirst);
}

TEST(CalculatorState, TheButtonsCharactersActLikeTheirKeys) {
  struct ButtonCase {
    std::u32string keys;
    const char* display;
  };
  const ButtonCase cases[] = {
      {U"12\u2190", "                1 "},             // "←": backspace
      {U"5\u00B1", "               -5 "},              // "±": the sign
      {U"7/0=C4", "                4 "},
  };
  for (const ButtonCase& c : cases) {
    CalculatorState state;
    for (char32_t key : c.keys) state.calcKey(key);
    EXPECT_EQ(state.displayText(18), c.display);
  }
}

// The line is laid out from the right: a blank in the last column, the number before it, then the
// sign. A narrower line therefore loses its left part first, and width 0 gives an empty string.
TEST(CalculatorState, DisplayTextPlacesSignBeforeTheRightAlignedNumber) {
  CalculatorState state;
  EXPECT_EQ(state.displayText(18), "                0 ");
  EXPECT_EQ(state.displayText(3), " 0 ");
  EXPECT_EQ(state.displayText(2), "0 ");
  EXPECT_EQ(state.displayText(0), "");
  // Fifteen digits, the sign and the closing blank need 17 columns: widths 18 and 20 pad on the
  // left, and width 10 keeps nine digits and the blank.
  for (const char32_t key : U"123456789012345\u00B1") state.calcKey(key);
  EXPECT_EQ(state.displayText(18), " -123456789012345 ");
  EXPECT_EQ(state.displayText(17), "-123456789012345 ");
  EXPECT_EQ(state.displayText(10), "789012345 ");  // columns left of the line dropped
  EXPECT_EQ(state.displayText(20), "   -123456789012345 ");
}

}  // namespace
}  // namespace quarnel
