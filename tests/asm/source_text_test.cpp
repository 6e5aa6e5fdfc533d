#include "asm/source_text.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/asm/test_support.h"

namespace quarnel {
namespace {

using testing::TempDir;

constexpr std::size_t block = std::size_t{128} << 10;  // the reader's block size

std::vector<std::string> linesOf(SourceText& source) {
  std::vector<std::string> lines;
  while (!source.atEnd()) lines.emplace_back(source.readLine());
  return lines;
}

std::vector<std::string> linesOfText(const std::string& text) {
  TempDir dir;
  SourceText source;
  EXPECT_TRUE(source.open(dir.write("S.ASM", text)));
  return linesOf(source);
}

TEST(SourceText, SplitsLinesAtCrCrLfAndLfAndStopsAtCharacter26) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"", {}},
      {"A", {"A"}},
      {"A\n", {"A"}},
      {"A\r\nB\rC\nD", {"A", "B", "C", "D"}},
      {"\n\n", {"", ""}},
      {"A\r\r\nB", {"A", "", "B"}},
      {"A\n\rB", {"A", "", "B"}},
      {"AB\x1A"
       "CD\nEF",
       {"AB"}},
      {"A\n\x1A"
       "B\n",
       {"A"}},
      {"A\r\x1A\n", {"A"}},
  };
  for (const Case& c : cases) EXPECT_EQ(linesOfText(c.text), c.lines) << "text: " << c.text;
}

TEST(SourceText, ALongLineIsCutTo255CharactersAndItsRestSkipped) {
  const std::string longLine = std::string(300, 'x');
  EXPECT_EQ(linesOfText(longLine + "\nNEXT\n"),
            (std::vector<std::string>{std::string(255, 'x'), "NEXT"}));
  // The limit counts characters: "é" is two bytes and one character.
  const std::string accented = std::string(254, 'x') + "\xC3\xA9" + "yy";
  EXPECT_EQ(linesOfText(accented), (std::vector<std::string>{std::string(254, 'x') + "\xC3\xA9"}));
  std::string manyAccents;
  for (int i = 0; i < 300; ++i) manyAccents += "\xC3\xA9";
  EXPECT_EQ(linesOfText(manyAccents + "\nNEXT\n"),
            (std::vector<std::string>{manyAccents.substr(0, 2 * 255), "NEXT"}));
  // The same line across the end of a block.
  EXPECT_EQ(
      linesOfText(std::string(block - 101, '*') + "\n" + manyAccents + "\nNEXT\n"),
      (std::vector<std::string>{std::string(255, '*'), manyAccents.substr(0, 2 * 255), "NEXT"}));
}

TEST(SourceText, LinesThatCrossTheEndOfABlockReadAsAnyOther) {
  struct Case {
    std::string what;
    std::size_t firstLength;  // the first line, its line end at the block's end or past it
    std::string lineEnd;
  };
  const std::vector<Case> cases = {
      {"LF as the block's last byte", block - 1, "\n"},
      {"CR last, LF first of the next block", block - 1, "\r\n"},
      {"CR as the block's last byte, then a new line", block - 1, "\r"},
      {"a short line across the boundary", 10, "\n"},
  };
  for (const Case& c : cases) {
    // Padding lines put the first line's end where the case wants it.
    std::string text;
    const std::size_t start =
        block - 1 - std::min(c.firstLength, block - 1) + (c.firstLength == 10 ? 5 : 0);
    std::vector<std::string> expected;
    if (start > 0) {
      text = std::string(start - 1, '*') + "\n";
      expected.push_back(std::string(std::min<std::size_t>(start - 1, 255), '*'));
    }
    const std::string first = std::string(c.firstLength, 'A');
    text += first + c.lineEnd + "NEXT\n";
    expected.push_back(first.substr(0, 255));
    expected.push_back("NEXT");
    EXPECT_EQ(linesOfText(text), expected) << c.what;
  }
}

TEST(SourceText, ReadsAPipeInWhateverPiecesItComes) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  std::thread writer([&] {
    const std::string pieces[] = {"A=0", " A\r", "\nB", "\n"};
    for (const std::string& piece : pieces) {
      EXPECT_EQ(write(ends[1], piece.data(), piece.size()), static_cast<ssize_t>(piece.size()));
    }
    close(ends[1]);
  });
  SourceText source;
  source.attach(ends[0]);
  EXPECT_EQ(linesOf(source), (std::vector<std::string>{"A=0 A", "B"}));
  writer.join();
  close(ends[0]);
}

TEST(SourceText, AcceptsExactly64MiBAndRefusesOneByteMore) {
  TempDir dir;
  // Sparse files of zero bytes: one endless line, read without disk space.
  for (const std::uint64_t size : {SourceText::maxTextBytes, SourceText::maxTextBytes + 1}) {
    const std::string name = dir.write("BIG.ASM", "* first\n");
    std::filesystem::resize_file(name, size);
    SourceText source;
    ASSERT_TRUE(source.open(name));
    const std::vector<std::string> lines = linesOf(source);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "* first");
    EXPECT_EQ(source.tooLarge(), size > SourceText::maxTextBytes) << size;
    EXPECT_FALSE(source.readFailed());
  }
}

// A run over a source (or an include) past the limit stops with a message
// naming the file, and writes nothing.
TEST(SourceText, ARunStopsAtASourceOrIncludePast64MiB) {
  TempDir dir;
  const std::string big = dir.write("BIG.asm", "  A=0 A\n");
  std::filesystem::resize_file(big, SourceText::maxTextBytes + 1);
  struct Case {
    std::string source;  // the main source, or empty for BIG.asm itself
    std::string named;   // the name the message gives
  };
  const std::vector<Case> cases = {
      {"", big},
      {"* includes it\n  [" + dir.file("BIG") + "\n  RTN\n", dir.file("BIG.asm")},
  };
  for (const Case& c : cases) {
    const std::string source = c.source.empty() ? big : dir.write("MAIN.ASM", c.source);
    const std::string object = dir.file("OUT.COD");
    AssemblySettings settings;
    settings.compileMode = CompileMode::CompileToDisk;
    testing::RecordingSink sink;
    NoProgressWindow progress;
    EXPECT_EQ(runAssembly(source, object, settings, sink, progress), RunOutcome::FileFailed)
        << c.named;
    EXPECT_EQ(sink.texts, (std::vector<std::string>{
                              "\rFichier source trop grand (plus de 64 Mio)\r" + c.named + "\r"}))
        << c.named;
    EXPECT_FALSE(std::filesystem::exists(object)) << c.named;
  }
}

// The reader's lines against a plain byte-by-byte split of the same text.
std::vector<std::string> referenceLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  bool open = false;
  for (std::size_t i = 0; i < text.size() && text[i] != '\x1A'; ++i) {
    const char c = text[i];
    if (c != '\n' && c != '\r') {
      line += c;
      open = true;
      continue;
    }
    lines.push_back(line.substr(0, 255));
    line.clear();
    open = false;
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
  }
  if (open) lines.push_back(line.substr(0, 255));
  return lines;
}

TEST(SourceText, AgreesWithAPlainSplitOnTextsOfEveryLineEndOverSeveralBlocks) {
  std::mt19937 random(48);
  for (int round = 0; round < 12; ++round) {
    // Lines of any length up to past the cut, ended by LF, CR LF or CR, so
    // that every kind of end falls on chunk and block boundaries; some texts
    // hold a character 26 somewhere.
    std::string text;
    while (text.size() < 2 * block + 5000) {
      text.append(random() % 5 == 0 ? random() % 300 : random() % 40,
                  static_cast<char>('A' + round));
      const unsigned kind = random() % 8;
      text += kind < 5 ? "\n" : kind < 7 ? "\r\n" : "\r";
    }
    if (round % 3 == 2) text[random() % text.size()] = '\x1A';
    if (round % 4 == 1) text += "LAST";
    EXPECT_EQ(linesOfText(text), referenceLines(text)) << "round " << round;
  }
}

// Every byte but the three line ends belongs to its line, at every place of
// a chunk, whichever way the reader finds its line ends (comparisons, a
// table look-up of each byte).
TEST(SourceText, EveryByteButCrLfAndCharacter26StaysWithinItsLine) {
  std::string others;
  for (int c = 0; c < 256; ++c) {
    if (c != '\n' && c != '\r' && c != 26) others += static_cast<char>(c);
  }
  std::string text;
  std::vector<std::string> expected;
  for (std::size_t shift = 0; shift < 70; ++shift) {
    // 253 bytes: within the cut, whatever the characters they make.
    expected.push_back(others.substr(shift) + others.substr(0, shift));
    text += expected.back() + (shift % 3 == 0 ? "\r\n" : "\n");
  }
  EXPECT_EQ(linesOfText(text), expected);
}

// Lines to take in bulk, told by their first byte, and the test that takes
// them: a line that starts with `first` (after blanks too), a blank line,
// and an empty line when `emptyLines`, as the assembler takes its comment
// lines. The counting of whole chunks must agree with that test line by
// line: a line it counts that the test refuses shows in referenceReading.
struct Taking {
  char first;
  bool emptyLines;

  LineStarts starts() const { return LineStarts(first, emptyLines); }
  bool takes(std::string_view line) const {
    if (line.empty()) return emptyLines;
    const std::size_t start = line.find_first_not_of(" \t");
    return start == std::string_view::npos || line[start] == first;
  }
};

// Reads the text taking runs of lines after each line `taking` takes, as
// the assembler does. Each run is written as "<took N: LAST>" followed by
// the N lines the reference split has there, so that a run that took a line
// it should not have, or a wrong count or last line, shows against
// referenceReading.
// With `pieces`, the text comes through a pipe in pieces of up to that many
// bytes, so that blocks end anywhere within a chunk.
std::vector<std::string> takingReading(const std::string& text,
                                       const std::vector<std::string>& reference,
                                       const Taking& taking, std::size_t pieces = 0) {
  TempDir dir;
  SourceText source;
  int ends[2] = {-1, -1};
  std::thread writer;
  if (pieces == 0) {
    EXPECT_TRUE(source.open(dir.write("S.ASM", text)));
  } else {
    EXPECT_EQ(pipe(ends), 0);
    writer = std::thread([&] {
      std::mt19937 sizes(static_cast<unsigned>(pieces));
      for (std::size_t at = 0; at < text.size();) {
        const std::size_t size = std::min(text.size() - at, 1 + sizes() % pieces);
        EXPECT_EQ(write(ends[1], text.data() + at, size), static_cast<ssize_t>(size));
        at += size;
      }
      close(ends[1]);
    });
    source.attach(ends[0]);
  }
  std::vector<std::string> read;
  std::size_t lines = 0;  // reference lines accounted for
  bool afterTaken = false;
  const auto takes = [&](PaddedLine line) { return taking.takes(line); };
  while (!source.atEnd()) {
    if (afterTaken) {
      PaddedLine last;
      const std::size_t took = source.takeLines(taking.starts(), takes, last);
      if (took != 0) {
        read.push_back("<took " + std::to_string(took) + ": " + std::string(last) + ">");
        for (std::size_t i = 0; i < took && lines < reference.size(); ++i) {
          read.push_back(reference[lines++]);
        }
        continue;
      }
    }
    const std::string_view line = source.readLine();
    read.emplace_back(line);
    ++lines;
    afterTaken = taking.takes(line);
  }
  if (writer.joinable()) {
    // What follows a character 26 is never read: the writer waits for room.
    char rest[4096];
    while (::read(ends[0], rest, sizeof rest) > 0) {
    }
    writer.join();
    close(ends[0]);
  }
  return read;
}

// What takingReading must give: every run holds lines `taking` takes, and
// ends with the line it names.
std::vector<std::string> referenceReading(const std::vector<std::string>& taken,
                                          const std::vector<std::string>& reference,
                                          const Taking& taking) {
  std::vector<std::string> expected;
  std::size_t lines = 0;
  for (std::size_t i = 0; i < taken.size(); ++i) {
    const std::string& entry = taken[i];
    if (entry.rfind("<took ", 0) != 0 || lines == 0) {
      if (lines < reference.size()) expected.push_back(reference[lines++]);
      continue;
    }
    const std::size_t count = std::stoul(entry.substr(6));
    if (!taking.takes(reference[lines - 1]) || count > reference.size() - lines) {
      expected.push_back("<no run after " + reference[lines - 1] + ">");
      continue;
    }
    bool all = true;
    for (std::size_t k = lines; k < lines + count; ++k) all = all && taking.takes(reference[k]);
    expected.push_back(all ? "<took " + std::to_string(count) + ": " +
                                 reference[lines + count - 1] + ">"
                           : "<not all taken>");
    for (std::size_t k = 0; k < count; ++k) expected.push_back(reference[lines++]);
    i += count;
  }
  return expected;
}

// The first bytes the reader counts with one comparison ("*" with empty
// lines) and those it counts a byte at a time (without empty lines, or a
// byte that differs from a line feed in more than one bit).
const Taking takings[] = {{'*', true}, {'*', false}, {';', true}, {'#', false}};

TEST(SourceText, TakesRunsOfLinesExactlyAsLineByLineReadingOverSeveralBlocks) {
  std::mt19937 random(26);
  // Lines of every shape between other lines, of lengths that put their
  // starts and ends on every byte of a chunk: lines that start with the
  // byte, empty and blank lines, indented ones, ones longer than the cut,
  // CR LF and CR ends, now and then a character 26; some texts come
  // through a pipe.
  for (int round = 0; round < 16; ++round) {
    const Taking& taking = takings[round % 4];
    const char first = taking.first;
    const auto pieceOf = [&](unsigned kind, std::size_t length) -> std::string {
      switch (kind) {
        case 0:
          return "";
        case 1:
          return std::string(length % 4, ' ');
        case 2:
          return std::string(1 + length % 3, random() % 2 != 0 ? ' ' : '\t') + first +
                 std::string(length, 'c');
        case 3:
          return first + std::string(random() % 4 == 0 ? 250 + length : length, '-');
        case 4:
          return "   RTN";
        default:
          return first + std::string(length, first);
      }
    };
    std::string text;
    // Most rounds hold only line feeds; some mix in CR LF and CR ends.
    const unsigned otherEnds = round % 8 == 7 ? 4 : round % 8 == 5 ? 40 : 0;
    while (text.size() < 2 * block + 3000) {
      const auto kind = static_cast<unsigned>(random() % 16);
      const unsigned shape = kind < 2   ? kind
                             : kind < 4 ? 2 + static_cast<unsigned>(random() % 3)
                                        : 5;
      text += pieceOf(shape, random() % (round % 2 == 0 ? 70 : 140));
      const auto end = otherEnds == 0 ? 1u : static_cast<unsigned>(random() % otherEnds);
      text += end == 0 ? "\r\n" : end == 1 && otherEnds > 4 ? "\r" : "\n";
    }
    if (round % 5 == 4) text[text.size() / 2 + random() % 1000] = '\x1A';
    if (round % 3 == 1) text += std::string(1, first) + " LAST";
    const std::vector<std::string> reference = referenceLines(text);
    const std::vector<std::string> taken =
        takingReading(text, reference, taking, round % 6 == 2 ? 3000 : 0);
    EXPECT_EQ(taken, referenceReading(taken, reference, taking)) << "round " << round;
  }
}

// Texts made to put the reader's edges where its chunk counting works: runs
// that start, stop and end at the bytes around a chunk's end and a block's
// end, among line ends of every kind, a character 26 and lines past the cut.
TEST(SourceText, TakesTheLinesOfEachEdgeCaseAsLineByLineReadingDoes) {
  // `count` lines of `length` bytes that start with "*", each ended by `end`.
  const auto lines = [](std::size_t count, std::pair<std::size_t, const char*> lengthAndEnd) {
    const std::string line = "*" + std::string(lengthAndEnd.first - 1, 'x') + lengthAndEnd.second;
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += line;
    return text;
  };
  const std::string nearBlockEnd = lines((block - 200) / 64, {63, "\n"});
  struct Case {
    std::string what;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"chunks of 63-byte lines", lines(400, {63, "\n"}) + " RTN\n"},
      {"lines that straddle chunks", lines(300, {100, "\n"}) + lines(300, {30, "\n"})},
      {"empty lines across chunks", lines(70, {63, "\n"}) + std::string(200, '\n') + "*\n"},
      {"CR LF in the middle of a run",
       lines(100, {40, "\n"}) + lines(3, {40, "\r\n"}) + lines(100, {40, "\n"})},
      {"a lone CR at a chunk's end",
       lines(64, {63, "\n"}) + "*" + std::string(62, 'y') + "\r" + lines(100, {63, "\n"})},
      {"character 26 in a run", lines(100, {50, "\n"}) + "* te\x1Axt\n" + lines(100, {50, "\n"})},
      {"a line past the cut",
       lines(100, {50, "\n"}) + "*" + std::string(400, '-') + "\n" + lines(100, {50, "\n"})},
      {"a run across the block's end", nearBlockEnd + lines(200, {45, "\n"}) + "RTN\n"},
      {"a line that ends on the block's last byte",
       nearBlockEnd + std::string(block - nearBlockEnd.size() - 1, '*') + "\n" +
           lines(100, {20, "\n"})},
      {"CR LF across the block's end", nearBlockEnd +
                                           std::string(block - nearBlockEnd.size() - 1, '*') +
                                           "\r\n" + lines(100, {20, "\n"})},
  };
  for (const Taking& taking : takings) {
    for (const Case& c : cases) {
      std::string text = c.text;
      for (char& byte : text) {
        if (byte == '*') byte = taking.first;
      }
      const std::vector<std::string> reference = referenceLines(text);
      const std::vector<std::string> taken = takingReading(text, reference, taking);
      EXPECT_EQ(taken, referenceReading(taken, reference, taking))
          << c.what << ", first byte " << taking.first;
    }
  }
}

// Where a run stops and the line it names, on the reader's own bits: the
// common case ends at the first line refused, at a line end other than a
// line feed and at a line longer than the cut.
TEST(SourceText, ARunOfLinesStopsAtTheFirstLineItDoesNotTake) {
  std::string many;
  for (int i = 1; i <= 5000; ++i) many += "* line " + std::to_string(i) + "\n";
  std::string some;
  for (int i = 1; i <= 300; ++i) some += "* line " + std::to_string(i) + "\n";
  struct Case {
    std::string text;  // read after its first line
    std::size_t taken;
    std::string last;
    std::string next;  // the line readLine gives after the run
    bool endsAfterNext;
  };
  const std::vector<Case> cases = {
      {"* a\n* b\n\n*c\nRTN\n", 3, "*c", "RTN", true},
      {"* a\n*\n  * indented\n\t*\n   \n*e\n:LABEL\n", 5, "*e", ":LABEL", true},
      {"* a\n* b\n* c\r\n* d\n", 1, "* b", "* c", false},
      {"* a\r\n* b\r\n* c\n", 0, "", "* b", false},
      {"* a\n* b\n*" + std::string(300, '-') + "\n* d\n", 1, "* b", "*" + std::string(254, '-'),
       false},
      {"* a\n" + std::string(63, '*') + "\n" + std::string(63, '*') + "\n RTN\n", 2,
       std::string(63, '*'), " RTN", true},
      {"* 0\n" + many + "RTN\n", 5000, "* line 5000", "RTN", true},
      {"* 0\n" + some + "* text\x1A" + many, 300, "* line 300", "* text", true},
  };
  const Taking comments{'*', true};
  const auto takes = [&](PaddedLine line) { return comments.takes(line); };
  for (const Case& c : cases) {
    TempDir dir;
    SourceText source;
    ASSERT_TRUE(source.open(dir.write("S.ASM", c.text)));
    EXPECT_FALSE(source.readLine().empty());
    PaddedLine last;
    EXPECT_EQ(source.takeLines(comments.starts(), takes, last), c.taken) << c.text.substr(0, 40);
    if (c.taken != 0) {
      EXPECT_EQ(last.text(), c.last) << c.text.substr(0, 40);
    }
    EXPECT_EQ(source.readLine().text(), c.next) << c.text.substr(0, 40);
    EXPECT_EQ(source.atEnd(), c.endsAfterNext) << c.text.substr(0, 40);
  }
}

}  // namespace
}  // namespace quarnel
