#include "tui/osc52.h"

#include <gtest/gtest.h>

namespace tui {
namespace {

TEST(Osc52, Base64AsTheStandardWritesIt) {
  // The test vectors of RFC 4648, and bytes above 127.
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {"\xC3\xA9\xFF", "w6n/"},
  };
  for (const auto& [bytes, encoded] : cases) EXPECT_EQ(base64(bytes), encoded) << bytes;
  EXPECT_EQ(osc52Sequence("hi"), "\033]52;c;aGk=\a");
}

TEST(Osc52, SentOnlyToTerminalsThatTakeIt) {
  struct Case {
    const char* name;
    const char* override;
    const char* term;
    bool insideTmux;
    bool describedMs;
    bool sent;
  };
  const Case cases[] = {
      {"a description with Ms", nullptr, "foot", false, true, true},
      {"xterm", nullptr, "xterm-256color", false, false, true},
      {"screen inside tmux", nullptr, "screen", true, false, true},
      {"tmux inside tmux", nullptr, "tmux-256color", true, false, true},
      {"GNU screen alone", nullptr, "screen", false, false, false},
      {"the Linux console inside tmux", nullptr, "linux", true, false, false},
      {"the Linux console", nullptr, "linux", false, false, false},
      {"no TERM", nullptr, nullptr, false, false, false},
      {"forced on", "1", "linux", false, false, true},
      {"forced off", "off", "xterm", false, true, false},
      {"an empty setting decides nothing", "", "xterm", false, false, true},
      {"an unknown setting decides nothing", "maybe", "linux", false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(terminalTakesOsc52(c.override, c.term, c.insideTmux, c.describedMs), c.sent)
        << c.name;
  }
}

}  // namespace
}  // namespace tui
