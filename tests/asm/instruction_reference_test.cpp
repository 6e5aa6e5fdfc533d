#include "asm/instruction_reference.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "asm/digit_buffer.h"
#include "asm/statement_forms.h"
#include "tests/asm/test_support.h"

namespace quarnel {
namespace {

/// One line of the reference's table, cut at its columns.
struct ReferenceLine {
  std::string mnemonic;
  std::string operand;
  std::string digits;
  std::string note;
};

std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::vector<ReferenceLine> referenceLines() {
  std::istringstream in(instructionReference());
  std::string text;
  while (std::getline(in, text) && text.rfind("MNEMONIC", 0) != 0) {
  }
  const std::size_t operandAt = text.find("OPERAND");
  const std::size_t digitsAt = text.find("DIGITS");
  std::vector<ReferenceLine> lines;
  while (std::getline(in, text)) {
    ReferenceLine line;
    line.mnemonic = trimmed(text.substr(0, operandAt));
    line.operand = trimmed(text.substr(operandAt, digitsAt - operandAt));
    std::string rest = text.substr(digitsAt);
    const std::size_t note = rest.find("   (");
    if (note != std::string::npos) {
      line.note = rest.substr(note + 4, rest.size() - note - 5);
      rest.resize(note);
    }
    line.digits = trimmed(rest);
    lines.push_back(line);
  }
  return lines;
}

/// The digits after `label: ` in a field line, up to the next blank.
std::string part(const std::string& digits, const std::string& label) {
  const std::size_t at = digits.find(label + ": ");
  if (at == std::string::npos) return {};
  const std::size_t start = at + label.size() + 2;
  return digits.substr(start, digits.find(' ', start) - start);
}

/// The text with each `mark` replaced, in turn, by the characters of `with`.
std::string replaced(std::string text, char mark, const std::string& with) {
  std::size_t next = 0;
  for (char& c : text) {
    if (c == mark && next < with.size()) c = with[next++];
  }
  return text;
}

std::string lowDigitsFirst(std::uint32_t value, std::size_t count) {
  std::string digits(count, '0');
  writeLowDigitsFirst(digits.data(), value, count);
  return digits;
}

/// What the assembler gives for the statement, after a test when `afterTest`,
/// and after the definition of the label X right before it.
std::string assembled(const std::string& statement, bool afterTest) {
  testing::LineRunner runner;
  if (afterTest) runner.line("?A=0 A");
  runner.line(":X");
  const std::string digits = runner.line(statement);
  EXPECT_TRUE(runner.errors().empty()) << statement;
  return digits;
}

TEST(InstructionReference, EveryLineGivesTheDigitsTheAssemblerGives) {
  const std::vector<ReferenceLine> lines = referenceLines();
  ASSERT_FALSE(lines.empty());
  for (const ReferenceLine& line : lines) {
    SCOPED_TRACE(line.mnemonic + " | " + line.operand + " | " + line.digits);
    if (line.digits == "-") continue;  // an include or a definition: no digits of its own
    std::string mnemonic = line.mnemonic;
    // A count in the mnemonic: 5 (A=A+5, LA(5)), stored as 4.
    std::string digits = line.digits;
    if (mnemonic.size() > 1 && mnemonic.back() == 'n') mnemonic.back() = '5';
    if (mnemonic.size() > 2 && mnemonic.substr(mnemonic.size() - 2) == "n)") {
      mnemonic.replace(mnemonic.size() - 2, 1, "5");
    }
    const bool countInMnemonic = mnemonic != line.mnemonic;
    if (countInMnemonic) digits = replaced(digits, 'n', std::string(8, '4'));
    const bool afterTest = line.note.rfind("only right after a test", 0) == 0;
    const std::string& kind = line.operand;
    if (kind == "-") {
      EXPECT_EQ(assembled(mnemonic, afterTest), digits);
    } else if (kind.rfind("field", 0) == 0) {
      const std::string others = part(digits, "others");
      EXPECT_EQ(assembled(mnemonic + " A", false), part(digits, "A"));
      const std::string b = part(digits, "B");
      EXPECT_EQ(assembled(mnemonic + " B", false),
                b.empty() ? replaced(replaced(others, 'a', "6"), 'b', "E") : b);
      EXPECT_EQ(assembled(mnemonic + " P", false), replaced(replaced(others, 'a', "0"), 'b', "8"));
      EXPECT_EQ(assembled(mnemonic + " W", false), replaced(replaced(others, 'a', "7"), 'b', "F"));
      if (kind == "field, or count 1-16") {
        EXPECT_EQ(assembled(mnemonic + " 3", false), replaced(part(digits, "count"), 'n', "2"));
      }
    } else if (kind == "value 0-15" || kind == "count 1-16") {
      const std::string expected = replaced(digits, 'n', kind == "value 0-15" ? "7" : "6");
      EXPECT_EQ(assembled(mnemonic + " 7", false), expected);
    } else if (kind.rfind("number (", 0) == 0) {
      const std::size_t width = std::stoul(kind.substr(8));
      EXPECT_EQ(assembled(mnemonic + " #12345", false),
                replaced(digits, 'v', lowDigitsFirst(0x12345, width)));
    } else if (kind.rfind("label (", 0) == 0) {
      const std::size_t width = std::stoul(kind.substr(7));
      const int base = std::stoi(line.note.substr(line.note.rfind(' ') + 1));
      const std::string offset = lowDigitsFirst(static_cast<std::uint32_t>(-base), width);
      EXPECT_EQ(assembled(mnemonic + " X", afterTest), replaced(digits, 'o', offset));
    } else if (kind == "number or \"text\"") {
      // LA(5): five digits of the number, lowest first.
      EXPECT_EQ(assembled(mnemonic + " #123", false),
                digits.substr(0, digits.size() - 4) + "32100");
    } else if (kind == "hexadecimal digits") {
      EXPECT_EQ(assembled(mnemonic + " 1F", false), "1F");
    }
  }
}

TEST(InstructionReference, NamesEveryMnemonicOfTheTablesOnce) {
  std::multiset<std::string> names;
  for (const ReferenceLine& line : referenceLines()) names.insert(line.mnemonic);
  std::size_t rowForms = 0;
  forEachRowForm([&](const StatementForm& form) {
    ++rowForms;
    EXPECT_EQ(names.count(std::string(form.mnemonic)), 1u) << form.mnemonic;
  });
  for (std::string_view jump : JumpMnemonics) EXPECT_EQ(names.count(std::string(jump)), 1u);
  for (const char* name : {"LAREL", "LCABS", "LA(n)", "LC(n)", "A=A+n", "D=D-n", "GOYES", "RTNYES",
                           "[NAME", "[[NAME", "=NAME"}) {
    EXPECT_EQ(names.count(name), 1u) << name;
  }
  // The rows, eight constant forms, the jumps, four address loads, two
  // constant loads, two test returns and three directives.
  EXPECT_EQ(names.size(), rowForms + 8 + JumpMnemonics.size() + 4 + 2 + 2 + 3);
}

}  // namespace
}  // namespace quarnel
