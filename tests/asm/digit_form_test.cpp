/*
 * Checks that a DigitForm built from a head, one digit and a tail reads back as the three joined
 * in that order, with text past the eighth character dropped.
 */
#include "asm/digit_form.h"

#include <gtest/gtest.h>

#include <string>

namespace quarnel {
namespace {

TEST(DigitForm, HeadDigitAndTailInOrder) {
  struct Case {
    std::string head;
    char digit;
    std::string tail;
    std::string text;
  };
  const Case cases[] = {
      {"", '7', "", "7"},
      {"81AF", '3', "1", "81AF31"},
      {"15", 'C', "a", "15Ca"},
      {"1234567", 'X', "YZ", "1234567X"},  // cut at its capacity
  };
  for (const Case& c : cases) {
    const DigitForm form(c.head, c.digit, c.tail);
    EXPECT_EQ(std::string_view(form), c.text) << c.head << " " << c.digit << " " << c.tail;
  }
}

}  // namespace
}  // namespace quarnel
