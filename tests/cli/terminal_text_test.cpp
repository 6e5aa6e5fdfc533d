#include "cli/terminal_text.h"

#include <gtest/gtest.h>

#include <string>

namespace quarnel::cli {
namespace {

TEST(TerminalText, ControlBytesAndInvalidUtf8BecomeTheirCodePage437Characters) {
  struct Case {
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"plain text", "plain text"},
      {"line\rbreak\r", "line\nbreak\n"},  // the messages' line breaks
      {"a\tb", "a\tb"},
      {"\x1B[2J", "\xE2\x86\x90[2J"},  // escape: the left arrow
      {std::string("\x00\x01\x07\x08\x0A", 5), " \xE2\x98\xBA\xE2\x80\xA2\xE2\x97\x98\xE2\x97\x99"},
      {"\x7F", "\xE2\x8C\x82"},                      // delete: the house
      {"d\xC3\xA9j\xC3\xA0", "d\xC3\xA9j\xC3\xA0"},  // valid UTF-8 stays
      {"\x82t\x82", "\xC3\xA9t\xC3\xA9"},            // code page 437 "été"
      {"\xC3", "\xE2\x94\x9C"},                      // a sequence cut short
      {"\xC2\x9B"
       "1m",
       "\xE2\x94\xAC\xC2\xA2"
       "1m"},  // an encoded C1 control (CSI)
      {"\xE2\x86\x92", "\xE2\x86\x92"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(terminalText(c.text), c.shown) << c.text;
  }
}

}  // namespace
}  // namespace quarnel::cli
