#include "asm/disassembler.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "asm/address_loads.h"
#include "asm/decode_table.h"
#include "asm/five_letter_mnemonics.h"
#include "asm/four_letter_table.h"
#include "asm/jumps.h"
#include "asm/seven_letter_mnemonics.h"
#include "asm/short_mnemonic_table.h"
#include "asm/six_letter_mnemonics.h"
#include "tests/asm/disassembly_support.h"
#include "tests/asm/encoder_test_rows.h"

namespace quarnel {
namespace {

using testing::expectRoundTrip;
using testing::hexBytes;
using testing::roundTrip;

std::string plain(const std::string& digits) { return disassemble(digits, 0, {true}); }

/// Whether a line of the listing is a HEX statement.
bool hasHexLine(const std::string& listing) {
  for (std::size_t at = 0; at < listing.size(); at = listing.find('\n', at) + 1) {
    if (listing.compare(at + 9, 4, "HEX ") == 0) return true;
  }
  return false;
}

TEST(DecodeRules, TheBuiltRulesAreThoseTheEncodersGiveNow) {
  const DecodeRules derived = deriveDecodeRules();
  const DecodeRules& built = decodeRules();
  ASSERT_EQ(built.rules.size(), derived.rules.size());
  for (std::size_t i = 0; i < derived.rules.size(); ++i) {
    EXPECT_TRUE(built.rules[i] == derived.rules[i])
        << i << ": " << derived.rules[i].mnemonic << " " << derived.rules[i].operand;
  }
  EXPECT_TRUE(built.goyes == derived.goyes);
  EXPECT_TRUE(built.rtnyes == derived.rtnyes);
  EXPECT_EQ(built.goyes.pattern, "..");
  EXPECT_EQ(built.rtnyes.pattern, "00");
}

TEST(DecodeRules, EveryMnemonicOfTheTablesHasARule) {
  std::vector<std::string> mnemonics;
  auto slots = [&](const MnemonicTable& table) {
    for (std::size_t row = 0; row < table.rowCount; ++row) {
      for (std::size_t at = 0; at + table.slotWidth <= table.rows[row].size();
           at += table.slotWidth) {
        mnemonics.emplace_back(table.rows[row].substr(at, table.slotWidth - 1));
      }
    }
  };
  for (const MnemonicTable* table : {&ShortMnemonicTable, &FourLetterTable, &FiveLetterTable,
                                     &SixLetterTable, &SevenLetterTable, &AddressLoadTable}) {
    slots(*table);
  }
  for (std::string_view jump : JumpMnemonics) mnemonics.emplace_back(jump);
  for (const char* constantForm : {"A=A+2", "D=D-16", "A=A+#1", "LA(1)", "LC(16)"})
    mnemonics.push_back(constantForm);
  for (std::string mnemonic : mnemonics) {
    if (mnemonic == "P==") mnemonic = "P=";
    // Data, not instructions; REL2-REL5 have no fixed digit to be told by.
    if (mnemonic == "HEX" || mnemonic == "ASC" || mnemonic == "NUL" ||
        mnemonic.rfind("REL", 0) == 0)
      continue;
    bool found = false;
    for (const DecodeRule& rule : decodeRules().rules) found |= rule.mnemonic == mnemonic;
    EXPECT_TRUE(found) << mnemonic;
  }
}

struct ListingCase {
  const char* digits;
  const char* listing;
};

TEST(Disassembler, DigitsGiveTheStatementThatMatters) {
  const ListingCase cases[] = {
      // Fixed statements, fields, numbers.
      {"01", "         RTN\n"},
      {"D0", "         A=0     A\n"},
      {"AF0", "         A=0     W\n"},
      {"818F04", "         A=A+5   A\n"},
      {"818F00", "         A=A+#1  A\n"},
      {"E4", "         A=A+1   A\n"},
      {"1584", "         DAT0=A  5\n"},
      {"1502", "         DAT0=A  XS\n"},
      {"19F1", "         D0=(2)  #1F\n"},
      {"8D54321", "         GOVLNG  #12345\n"},
      {"8082454321", "         LA(5)   #12345\n"},
      // The no-operation forms and the returns are jumps of their own digits:
      // the tables reach them first.
      {"420", "         NOP3\n"},
      {"6300", "         NOP4\n"},
      {"64000", "         NOP5\n"},
      {"400", "         RTNC\n"},
      {"500", "         RTNNC\n"},
      // Jumps to labels, back and forward; a label at the end of the code.
      {"6FFF", ":L00000  GOTO    L00000\n"},
      {"01"
       "6DFF",
       ":L00000  RTN\n         GOTO    L00000\n"},
      {"420"
       "7000",
       "         NOP3\n         GOSUB   L00007\n:L00007\n"},
      {"8C4000"
       "01",
       "         GOLONG  L00006\n:L00006  RTN\n"},
      {"8E000001", "         GOSUBL  L00006\n:L00006  RTN\n"},
      // A test and its GOYES or RTNYES.
      {"8A0"
       "00",
       "         ?A=B    A\n         RTNYES\n"},
      {"8A0"
       "20"
       "01",
       "         ?A=B    A\n         GOYES   L00005\n:L00005  RTN\n"},
      {"01"
       "9F0"
       "BF",
       ":L00000  RTN\n         ?A>B    W\n         GOYES   L00000\n"},
      {"8A0", "         ?A=B    A\n"},  // a test may end the code
      {"8A0"
       "1",
       "         HEX     8\n         B=B+C   P\n"},  // but nothing else may follow it
      // Label loads.
      {"8082400000", ":L00000  LAREL   L00000\n"},
      {"3400000", ":L00000  LCREL   L00000\n"},
      {"200681B580824"
       "8FFFF"
       "CA07",
       ":L00000  LAABS   L00000\n"},
      {"20DE0681B580824"
       "01000"
       "CA07DE",
       "         LCABS   L0001A\n:L0001A\n"},
      // Targets without a place for a label: inside another statement, outside
      // the code, or an offset the assembler refuses (-128 in two digits).
      {"80824FFFFF", "         LA(5)   #FFFFF\n"},
      {"3410000", "         LC(5)   #00001\n"},
      {"410", "         HEX     410\n"},
      {"408", "         HEX     408\n"},
      {"6000"
       "7000",
       "         HEX     6000\n         GOSUB   L00008\n:L00008\n"},
      {"8A0"
       "10",
       "         HEX     8A010\n"},
      {"200681B580824"
       "00000"
       "CA07",
       "         P=      0\n         RSTK=C\n         C=PC\n:L00008  LAREL   L00008\n"
       "         A=C+A   A\n         C=RSTK\n"},
      // Data: what does not decode, in lines of 16 digits at most; a label
      // inside data starts a new line.
      {"0E8", "         HEX     0\n         B=B-A   A\n"},
      {"1", "         HEX     1\n"},
      {"410410410410410410", "         HEX     4104104104104104\n         HEX     10\n"},
      // The GOC are refused first; then the GOTO finds its target in data.
      {"6500"
       "410"
       "410",
       "         GOTO    L00006\n         HEX     41\n:L00006  HEX     0410\n"},
  };
  for (const ListingCase& c : cases)
    EXPECT_EQ(plain(c.digits), c.listing) << "digits: " << c.digits;
}

TEST(Disassembler, AddressCommentsStandInOneColumn) {
  EXPECT_EQ(disassemble("D0"
                        "8A020"
                        "01"
                        "1",
                        26),
            "         A=0     A                  * 0001A\n"
            "         ?A=B    A                  * 0001C\n"
            "         GOYES   L00021             * 0001F\n"
            ":L00021  RTN                        * 00021\n"
            "         HEX     1                  * 00023\n");
  EXPECT_EQ(disassemble("8082F0123456789ABCDEF"
                        "7000",
                        0),
            "         LA(16)  #FEDCBA9876543210  * 00000\n"
            "         GOSUB   L00019             * 00015\n"
            ":L00019                             * 00019\n");
  EXPECT_EQ(labelName(0x1A), "L0001A");
  EXPECT_EQ(labelName(0x123456), "L123456");
}

TEST(DisassemblerRoundTrip, GoldenProgram) {
  const std::string source = testing::TempDir::read(std::string(QUARNEL_TEST_DATA) + "/golden.asm");
  const auto trip = roundTrip(source);
  expectRoundTrip(trip, "golden.asm");
  EXPECT_EQ(hexBytes(trip.again),
            hexBytes(testing::TempDir::read(std::string(QUARNEL_TEST_DATA) + "/golden.COD")));
  EXPECT_NE(trip.listing.find("         GOSUB   L0001A"), std::string::npos) << trip.listing;
  EXPECT_NE(trip.listing.find(":L000C1  LCREL   L0001A"), std::string::npos) << trip.listing;
  EXPECT_NE(trip.listing.find("         LAABS   L0001A"), std::string::npos) << trip.listing;
}

/// Emits NUL lines (zeros) from `from` up to `to`.
std::string padding(long from, long to) {
  std::string lines;
  for (long n = to - from; n > 0; n -= 255)
    lines += "  NUL " + std::to_string(n < 255 ? n : 255) + "\n";
  return lines;
}

constexpr long firstBodyAddress = 26;
constexpr long testLength = 3;  // "?A=B A" before a GOYES or RTNYES row

/// The row as a source of its own; "" when it cannot stand alone there.
std::string rowSource(const testing::EncoderTestRow& row) {
  if (!row.placed) return "  " + row.statement + "\n";
  const long statementAt = row.afterTest ? row.at - testLength : row.at;
  const std::string test = row.afterTest ? "  ?A=B A\n" : "";
  if (row.labelAt < firstBodyAddress || statementAt < firstBodyAddress) return "";
  if (row.labelAt <= statementAt) {
    return padding(firstBodyAddress, row.labelAt) + ":X\n" + padding(row.labelAt, statementAt) +
           test + "  " + row.statement + "\n";
  }
  if (row.labelAt < row.at) return "";  // the label would fall inside the test
  return padding(firstBodyAddress, statementAt) + test + "  " + row.statement + "\n" +
         padding(row.at + static_cast<long>(row.digits.size()), row.labelAt) + ":X\n";
}

TEST(DisassemblerRoundTrip, EveryRowOfTheEncoderTests) {
  const auto rows = testing::encoderTestRows();
  std::size_t used = 0;
  for (const auto& row : rows) {
    const std::string source = rowSource(row);
    if (source.empty()) continue;
    const auto trip = roundTrip(source);
    const std::string what = row.file + ": " + row.statement;
    // Rows that need the context of their test (an EQU defined before) do not
    // assemble alone; the others must give their digits, then come back.
    const std::size_t at = row.placed ? static_cast<std::size_t>(row.at) : firstBodyAddress;
    const std::string digits = trip.assembled ? readObjectBytes(trip.object).digits : "";
    if (!trip.assembled ||
        digits.compare(at - firstBodyAddress, row.digits.size(), row.digits) != 0)
      continue;
    ++used;
    expectRoundTrip(trip, what);
    // Every statement of the tables comes back as an instruction, never as data.
    if (!row.placed && row.statement.rfind("HEX", 0) != 0 && row.statement.rfind("ASC", 0) != 0 &&
        row.statement.rfind("NUL", 0) != 0 && row.statement.rfind("REL", 0) != 0) {
      EXPECT_FALSE(hasHexLine(trip.listing)) << what << "\n" << trip.listing;
    }
  }
  // The scan of the test sources found their tables.
  EXPECT_GT(used, 300u);
  EXPECT_GT(used * 10, rows.size() * 9);
}

/// A statement of the rule, its operand made up where it is a number or a label.
std::string ruleStatement(const DecodeRule& rule, const std::string& label) {
  switch (rule.kind) {
    case DecodeOperand::Fixed:
      return rule.mnemonic + " " + rule.operand;
    case DecodeOperand::Label:
      return rule.mnemonic + " " + label;
    case DecodeOperand::Value:
      return rule.mnemonic + " #" +
             std::string("9ABCDEF012345678").substr(0, rule.fieldPositions.size());
  }
  return {};
}

TEST(DisassemblerRoundTrip, EveryRuleOfTheTablesComesBackAsAnInstruction) {
  // One program with a statement of every rule; label operands jump to the
  // statement's own line or to the next one.
  std::string source;
  int n = 0;
  for (const DecodeRule& rule : decodeRules().rules) {
    const std::string label = "T" + std::to_string(n++);
    const bool back = n % 2 == 0;
    source += (back ? ":" + label + " " : "  ") + ruleStatement(rule, label) + "\n";
    if (rule.isTest) source += back ? "  RTNYES\n" : "  GOYES " + label + "\n";
    if (!back) source += ":" + label + "\n";
  }
  const auto trip = roundTrip(source);
  expectRoundTrip(trip, "every rule");
  EXPECT_FALSE(hasHexLine(trip.listing)) << trip.listing;
}

/// Programs that mix every family with jumps forward and back, drawn from a
/// fixed seed so that a failure can be replayed.
class ProgramGenerator {
 public:
  explicit ProgramGenerator(unsigned seed) : random_(seed) {}

  std::string program(int statements) {
    labelled_.assign(static_cast<std::size_t>(statements) + 1, false);
    for (auto&& labelled : labelled_) labelled = pick(3) == 0;
    labelled_.back() = true;
    std::string source;
    for (int i = 0; i < statements; ++i) {
      if (labelled_[static_cast<std::size_t>(i)]) source += ":P" + std::to_string(i) + "\n";
      source += "  " + statement(i) + "\n";
    }
    return source + ":P" + std::to_string(statements) + "\n";
  }

 private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  /// A label a few statements before or after the i-th (the end's when none).
  std::string label(int i) {
    const int last = static_cast<int>(labelled_.size()) - 1;
    for (int tries = 0; tries < 8; ++tries) {
      const int near = std::max(0, std::min(last, i + pick(11) - 5));
      if (labelled_[static_cast<std::size_t>(near)]) return "P" + std::to_string(near);
    }
    return "P" + std::to_string(last);
  }
  std::string fixedRule() {
    const auto& rules = decodeRules().rules;
    for (;;) {
      const DecodeRule& rule =
          rules[static_cast<std::size_t>(pick(static_cast<int>(rules.size())))];
      if (rule.kind == DecodeOperand::Fixed && !rule.isTest)
        return rule.mnemonic + " " + rule.operand;
    }
  }
  std::string statement(int i) {
    static const char* const jumps[] = {"GOC",    "GONC",  "GOTO",  "GOLONG", "GOSUB",
                                        "GOSUBL", "LAREL", "LCREL", "LAABS",  "LCABS"};
    static const char* const tests[] = {"?A=B A",   "?C#0 W",     "?P= 3",  "?ST=1 15",
                                        "?A>=B XS", "?CBIT=1 11", "?HS=0 2"};
    static const char* const data[] = {"HEX 0E8",      "HEX 1",        "NUL 3",
                                       "ASC \"HP48\"", "HEX 37000000", "HEX #0123"};
    static const char* const values[] = {"D0=(2) #1F",
                                         "D1=(5) #12345",
                                         "GOVLNG #FFFFF",
                                         "GOSBVL 0",
                                         "LA(5) #12345",
                                         "LC(3) #ABC",
                                         "LA(16) #0123456789ABCDEF",
                                         "LC(2) \"AB\""};
    switch (pick(8)) {
      case 0:
      case 1:
        return std::string(jumps[pick(10)]) + " " + label(i);
      case 2: {
        const std::string test = tests[pick(7)];
        return test + "\n  " +
               (pick(3) == 0 ? std::string("RTNYES") : "GOYES " + label(i));
      }
      case 3:
        return data[pick(6)];
      case 4:
        return values[pick(8)];
      default:
        return fixedRule();
    }
  }

  std::mt19937 random_;
  std::vector<bool> labelled_;
};

TEST(DisassemblerRoundTrip, GeneratedProgramsWithJumpsForwardAndBack) {
  int assembled = 0;
  for (unsigned seed = 1; seed <= 200; ++seed) {
    ProgramGenerator generator(seed);
    const std::string source = generator.program(40);
    const auto trip = roundTrip(source);
    if (!trip.assembled) continue;  // a jump too long for its field
    ++assembled;
    expectRoundTrip(trip, "seed " + std::to_string(seed) + ":\n" + source);
  }
  EXPECT_GT(assembled, 120);
}

}  // namespace
}  // namespace quarnel
