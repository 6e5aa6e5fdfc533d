#include "asm/statement_memo.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/asm/test_support.h"

namespace quarnel {
namespace {

using testing::LineRunner;

// The golden program's statements (every family), cut into the units a
// program is drawn from: a test stays with the GOYES or RTNYES after it.
std::vector<std::vector<std::string>> statementUnits() {
  const std::string source = testing::TempDir::read(std::string(QUARNEL_TEST_DATA) + "/golden.asm");
  std::istringstream lines(source);
  std::vector<std::vector<std::string>> units;
  std::string line;
  bool afterTest = false;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] == '*' || line[0] == '=') continue;
    if (line[0] == ':') line = "         " + line.substr(line.find_first_of(" \t"));
    if (afterTest) {
      units.back().push_back(line);
    } else {
      units.push_back({line});
    }
    const std::size_t first = line.find_first_not_of(" \t");
    afterTest = first != std::string::npos && line[first] == '?' && !afterTest;
  }
  return units;
}

// Programs drawn from the golden program's statements, each used many times
// at different addresses, before and after the labels they name, give the
// same digits and errors with the memo as with each statement encoded anew.
TEST(StatementMemo, ARepeatedStatementGivesWhatItsOwnEncodingGives) {
  const std::vector<std::vector<std::string>> units = statementUnits();
  ASSERT_GT(units.size(), 30u);
  std::mt19937 random(7);
  for (int program = 0; program < 150; ++program) {
    std::vector<std::string> lines = {"=TEN     10", "=ADDR    #12345", ":START   A=0     A"};
    const int count = 10 + static_cast<int>(random() % 40);
    const int skipAt = static_cast<int>(random() % static_cast<unsigned>(count));
    for (int i = 0; i < count; ++i) {
      if (i == skipAt) lines.push_back(":skip");
      for (const std::string& line : units[random() % units.size()]) lines.push_back(line);
    }
    lines.push_back(":FWD     RTN");

    LineRunner remembering;
    LineRunner forgetting;
    for (const std::string& line : lines) {
      remembering.line(line);
      forgetting.run.forgetStatements();
      forgetting.line(line);
    }
    std::ostringstream shown;
    for (const std::string& line : lines) shown << line << "\n";
    ASSERT_EQ(remembering.run.image().digits(), forgetting.run.image().digits()) << shown.str();
    ASSERT_EQ(remembering.sink.texts, forgetting.sink.texts) << shown.str();
  }
}

// An include runs statements of its own within the statement that names it:
// neither that statement nor the include's last one may be remembered in
// its place. Both includes assemble, as the same lines written in place do.
TEST(StatementMemo, AnIncludeIsNeverRecalled) {
  testing::TempDir dir;
  dir.write("LIB.asm", "         A=0     A\n         RTN\n");
  const std::string included = dir.write("PROG.ASM", "  [LIB\n  [LIB\n         RTN\n");
  const std::string inPlace = dir.write(
      "FLAT.ASM",
      "         A=0     A\n         RTN\n         A=0     A\n         RTN\n         RTN\n");
  AssemblySettings settings;
  settings.compileMode = CompileMode::CompileToDisk;
  NoProgressWindow progress;
  testing::RecordingSink sink;
  ASSERT_EQ(runAssembly(included, dir.file("PROG.COD"), settings, sink, progress),
            RunOutcome::Succeeded);
  ASSERT_EQ(runAssembly(inPlace, dir.file("FLAT.COD"), settings, sink, progress),
            RunOutcome::Succeeded);
  EXPECT_EQ(testing::TempDir::read(dir.file("PROG.COD")),
            testing::TempDir::read(dir.file("FLAT.COD")));
}

// What the memo tells apart: texts that differ only in case or length, and
// texts too long to keep.
TEST(StatementMemo, KeepsEachTextApart) {
  struct Case {
    std::string mnemonic;
    std::string operand;
    bool kept;
  };
  const Case cases[] = {
      {"A=0", "A", true},
      {"A=0", "a", true},
      {"A=0", "", true},
      {"A=0", "AA", true},
      {"A=0A", "", true},
      {"NUL", "1234567890123456", true},
      {"NUL", "12345678901234567", false},
      {"ABCDEFGHI", "A", false},
  };
  StatementMemo memo;
  std::vector<std::string> lines;  // kept alive: the memo reads the texts with padding
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    lines.push_back(cases[i].mnemonic + cases[i].operand + std::string(32, 'Z'));
  }
  const auto tokens = [&](std::size_t i) {
    const std::string& line = lines[i];
    return std::make_pair(
        std::string_view(line.data(), cases[i].mnemonic.size()),
        std::string_view(line.data() + cases[i].mnemonic.size(), cases[i].operand.size()));
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    DigitBuffer digits;
    digits = std::to_string(i);
    const auto [mnemonic, operand] = tokens(i);
    memo.remember(mnemonic, operand, digits);
  }
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    std::string_view digits;
    const auto [mnemonic, operand] = tokens(i);
    const bool found = memo.recall(mnemonic, operand, digits);
    EXPECT_EQ(found, cases[i].kept) << cases[i].mnemonic << " " << cases[i].operand;
    if (found) {
      EXPECT_EQ(digits, std::to_string(i)) << cases[i].mnemonic << " " << cases[i].operand;
    }
  }
}

}  // namespace
}  // namespace quarnel
