#include "tui/input_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tui/text.h"

namespace tui {
namespace {

// Feeds the characters; "\x01" in the script stands for a pause of the
// input, "\x02" for a key decoded by the key table. What came out is shown
// as text: "x" a character, "A-x" Alt with it, "Esc", "K" a plain key,
// "A-K" Alt with the key, "P[...]" a paste.
std::string decodeScript(const std::u32string& script) {
  InputDecoder decoder;
  std::vector<DecodedInput> out;
  std::string shown;
  auto flush = [&] {
    for (const DecodedInput& d : out) {
      if (!shown.empty()) shown += " ";
      switch (d.kind) {
        case DecodedInput::Kind::character:
          shown += encodeUtf8(d.c);
          break;
        case DecodedInput::Kind::altCharacter:
          shown += "A-" + encodeUtf8(d.c);
          break;
        case DecodedInput::Kind::escape:
          shown += "Esc";
          break;
        case DecodedInput::Kind::paste:
          shown += "P[" + d.text + "]";
          break;
      }
    }
    out.clear();
  };
  for (char32_t c : script) {
    if (c == 1) {
      decoder.pause(out);
    } else if (c == 2) {
      const InputDecoder::KeyUse use = decoder.feedKey(out);
      flush();
      if (use != InputDecoder::KeyUse::dropped) {
        shown += shown.empty() ? "" : " ";
        shown += use == InputDecoder::KeyUse::withAlt ? "A-K" : "K";
      }
    } else {
      decoder.feed(c, out);
    }
    flush();
  }
  EXPECT_FALSE(decoder.busy()) << "the script leaves the decoder waiting";
  return shown;
}

TEST(InputDecoder, DecodesWhatTheKeyTableLeft) {
  struct Case {
    const char* name;
    std::u32string script;
    const char* expected;
  };
  const Case cases[] = {
      {"characters", U"ab\u00e9", "a b é"},
      {"Esc alone, once the input pauses", U"\x1b\x01", "Esc"},
      {"Alt with a letter", U"\x1bx", "A-x"},
      {"Alt with a key", U"\x1b\x02", "A-K"},
      {"two Esc are two presses", U"\x1b\x1b\x01", "Esc Esc"},
      {"two Esc and a key", U"\x1b\x1b\x02", "Esc Esc K"},
      {"three Esc and a letter: two presses and Alt", U"\x1b\x1b\x1bv", "Esc Esc A-v"},
      {"Esc then an unknown sequence", U"\x1b\x1b[25~x", "Esc x"},
      {"an unknown sequence is dropped whole", U"a\x1b[25~b", "a b"},
      {"with several parameters", U"\x1b[1;9Z\x1b[?1;2c\x1b[>0;276;0cz", "z"},
      {"an unknown SS3 sequence", U"\x1bOzq", "q"},
      {"Alt-[ and Alt-O alone", U"\x1b[\x01\x1bO\x01", "A-[ A-O"},
      {"a sequence cut short by a pause", U"\x1b[12\x01z", "z"},
      {"a sequence broken by a control character", U"\x1b[1\rz", "\r z"},
      {"a paste", U"x\x1b[200~  A=0 A\r\tRTN\r\x1b[201~y", "x P[  A=0 A\r\tRTN\r] y"},
      {"an empty paste", U"\x1b[200~\x1b[201~", "P[]"},
      {"a paste keeps its UTF-8", U"\x1b[200~d\u00e9j\u00e0\x1b[201~", "P[déjà]"},
      {"sequences and keys inside a paste are left out", U"\x1b[200~a\x1b[A\x02\x1bxb\x1b[201~",
       "P[axb]"},
      {"a paste whose end never comes", U"\x1b[200~abc\x01", "P[abc]"},
      {"a paste marker alone is a sequence", U"\x1b[201~z", "z"},
  };
  for (const Case& c : cases) EXPECT_EQ(decodeScript(c.script), c.expected) << c.name;
}

TEST(InputDecoder, WaitsOnlyWhileSomethingIsUnderWay) {
  InputDecoder decoder;
  std::vector<DecodedInput> out;
  EXPECT_FALSE(decoder.busy());
  decoder.feed(27, out);
  EXPECT_TRUE(decoder.busy());
  EXPECT_FALSE(decoder.pasting());
  for (char32_t c : std::u32string(U"[200~ab")) decoder.feed(c, out);
  EXPECT_TRUE(decoder.pasting());
  for (char32_t c : std::u32string(U"\x1b[201~")) decoder.feed(c, out);
  EXPECT_FALSE(decoder.busy());
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].text, "ab");
}

}  // namespace
}  // namespace tui
