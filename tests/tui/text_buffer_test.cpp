/*
 * Checks the text buffer against a plain std::string that holds the same bytes. The expected line
 * starts come from a scan of the whole string, and one shared check compares the text, the two
 * halves around the gap and the line index with them. That check runs on loaded files with mixed
 * line ends and during a long run of random edits. Other tests pin exact offsets, the choice of
 * line end, a 4 MB text and a reservation that fails.
 */
#include "tui/text_buffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace tui {
namespace {

// The line starts of a text, found the slow way.
std::vector<std::size_t> lineStartsOf(const std::string& text) {
  std::vector<std::size_t> starts{0};
  for (std::size_t i = 0; i < text.size(); ++i) {
    // CR LF counts once, at its LF, and a lone CR counts by itself: "a\r\nb" gives the starts 0
    // and 3.
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) {
      starts.push_back(i + 1);
    }
  }
  return starts;
}

std::vector<std::size_t> lineStartsOf(const TextBuffer& buffer) {
  std::vector<std::size_t> starts;
  for (std::size_t line = 0; line < buffer.lineCount(); ++line)
    starts.push_back(buffer.lineStart(line));
  return starts;
}

// A failed ASSERT leaves only this helper, so the calling test goes on with its next file or step.
void expectConsistent(const TextBuffer& buffer, const std::string& text,
                      const std::string& context) {
  ASSERT_EQ(buffer.text(), text) << context;
  ASSERT_EQ(std::string(buffer.before()) + std::string(buffer.after()), text) << context;
  std::vector<std::size_t> starts = lineStartsOf(text);
  ASSERT_EQ(lineStartsOf(buffer), starts) << context;
  for (std::size_t p = 0; p <= text.size(); ++p) {
    std::size_t line = static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), p) -
                                                starts.begin()) -
                       1;
    ASSERT_EQ(buffer.lineOf(p), line) << context << " position " << p;
  }
}

TEST(TextBuffer, KeepsOddFilesByteForByte) {
  using namespace std::string_literals;
  // The entry with a zero byte needs the s suffix, since a plain literal would end at that byte.
  const std::string files[] = {
      "",
      "no final line end",
      "lf\nlines\n",
      "crlf\r\nlines\r\n",
      "cr\rlines\r",
      "mixed\r\nends\nand\rcr\r\r\n\n",
      "nul\0byte\xff\xfe and cp437 \x82t\x82\n"s,
      "\xe2\x82",  // a sequence cut short at the end of the file
  };
  for (const std::string& file : files) {
    TextBuffer buffer;
    // Loaded in blocks of three bytes, which split CR LF pairs and UTF-8.
    for (std::size_t i = 0; i < file.size(); i += 3) ASSERT_TRUE(buffer.append(file.substr(i, 3)));
    expectConsistent(buffer, file, "file: " + file);
  }
}

TEST(TextBuffer, LinesAndTheirEnds) {
  TextBuffer buffer;
  ASSERT_TRUE(buffer.assign("one\r\ntwo\nthree\rfour"));
  EXPECT_EQ(buffer.lineCount(), 4u);
  std::string scratch;
  const char* lines[] = {"one", "two", "three", "four"};
  const std::size_t ends[] = {3, 8, 14, 19};
  for (std::size_t line = 0; line < 4; ++line) {
    EXPECT_EQ(buffer.lineText(line, scratch), lines[line]) << line;
    EXPECT_EQ(buffer.lineEnd(line), ends[line]) << line;
  }
  // A line that straddles the gap is copied.
  buffer.moveGap(10);
  // The line takes offsets 9 to 13, so a gap at 10 leaves "t" before it and "hree" after it.
  EXPECT_EQ(buffer.lineText(2, scratch), "three");
  EXPECT_EQ(buffer.before(), "one\r\ntwo\nt");
}

TEST(TextBuffer, EnterUsesTheLineEndOfTheText) {
  // The first line end in the text decides, and a text without one gets LF.
  const std::pair<const char*, const char*> cases[] = {
      {"", "\n"}, {"one line", "\n"}, {"a\r\nb\n", "\r\n"}, {"a\nb\r\n", "\n"}, {"a\rb", "\r"},
  };
  for (const auto& [text, ending] : cases) {
    TextBuffer buffer;
    ASSERT_TRUE(buffer.assign(text));
    EXPECT_EQ(buffer.lineEnding(), ending) << "text: " << text;
  }
}

TEST(TextBuffer, EditsKeepTheLineIndex) {
  // Random insertions and deletions of line-end-rich pieces, checked after
  // each against the line starts found the slow way.
  std::mt19937 random(12345);
  // Edits can join or split line ends: LF put after a lone CR turns starts 0, 1 into 0, 2, and
  // "ab" put inside CR LF makes one line end two.
  const std::string pieces[] = {"\r", "\n", "\r\n", "ab", "x\ry", "\n\n", "é", "\r\r\n"};
  TextBuffer buffer;
  std::string text;
  for (int step = 0; step < 3000; ++step) {
    std::size_t position = random() % (text.size() + 1);
    std::string context = "step " + std::to_string(step);
    if (random() % 3 != 0 || text.empty()) {
      const std::string& piece = pieces[random() % std::size(pieces)];
      ASSERT_TRUE(buffer.insert(position, piece));
      text.insert(position, piece);
    } else {
      // The count may run past the end of the text; std::string then erases what is left, and the
      // buffer has to do the same.
      std::size_t count = random() % 5;
      buffer.erase(position, count);
      text.erase(position, count);
    }
    if (step % 50 == 0 || text.size() < 40) expectConsistent(buffer, text, context);
  }
  expectConsistent(buffer, text, "end");
}

TEST(TextBuffer, AMultiMegabyteTextHasNoLimit) {
  // 4 MB in 100 000 lines: every line is found through the index.
  std::string line(39, 'x');
  line += '\n';
  TextBuffer buffer;
  ASSERT_TRUE(buffer.reserve(100000 * line.size()));
  for (int i = 0; i < 100000; ++i) ASSERT_TRUE(buffer.append(line));
  EXPECT_EQ(buffer.length(), 4000000u);
  EXPECT_EQ(buffer.lineCount(), 100001u);
  ASSERT_TRUE(buffer.insert(2000000, "\n"));
  EXPECT_EQ(buffer.lineCount(), 100002u);
  EXPECT_EQ(buffer.lineOf(2000001), 50001u);
  EXPECT_EQ(buffer.lineStart(99999), 99998u * 40 + 1);
  buffer.erase(2000000, 1);
  EXPECT_EQ(buffer.lineStart(99999), 99999u * 40);
}

TEST(TextBuffer, ReportsMemoryThatRunsOut) {
  TextBuffer buffer;
  ASSERT_TRUE(buffer.assign("kept\n"));
  // The failure comes back as false, and the text and its line index must stay as they were.
  EXPECT_FALSE(buffer.reserve(static_cast<std::size_t>(-1) / 4));
  EXPECT_EQ(buffer.text(), "kept\n");
  EXPECT_EQ(buffer.lineCount(), 2u);
}

}  // namespace
}  // namespace tui
