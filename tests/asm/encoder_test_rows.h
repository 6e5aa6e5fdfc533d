#pragma once

// The rows of the encoder tests' tables, read from their source files, so
// that the disassembler's round trip runs over exactly the statements those
// tests check, and over new rows as they are added.

#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/asm/test_support.h"

namespace quarnel::testing {

/// A row {"STATEMENT", "DIGITS"}, or {"STATEMENT", AT, LABEL_AT, "DIGITS", {}[, true]}
/// (the statement at AT, its label X at LABEL_AT, after a test when the last
/// field is true); only rows that expect digits and no error.
struct EncoderTestRow {
  std::string file;
  std::string statement;
  std::string digits;
  bool placed = false;
  long at = 0;
  long labelAt = 0;
  bool afterTest = false;
};

class RowScanner {
 public:
  explicit RowScanner(const std::string& text) : text_(text) {}

  /// Reads a row that starts at the "{" at `start`; false when there is none.
  bool row(std::size_t start, EncoderTestRow& row) {
    at_ = start + 1;
    if (!literals(row.statement) || !symbol(',')) return false;
    skipBlanks();
    if (peek() == '"') return literals(row.digits) && symbol('}') && isDigits(row.digits);
    row.placed = true;
    if (!expression(',', row.at) || !expression(',', row.labelAt) || !literals(row.digits))
      return false;
    if (!symbol(',') || !symbol('{') || !symbol('}')) return false;
    skipBlanks();
    if (peek() == ',') {
      ++at_;
      skipBlanks();
      row.afterTest = text_.compare(at_, 4, "true") == 0;
      while (at_ < text_.size() && std::isalpha(static_cast<unsigned char>(text_[at_]))) ++at_;
    }
    return symbol('}') && isDigits(row.digits);
  }

 private:
  char peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
  void skipBlanks() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }
  bool symbol(char c) {
    skipBlanks();
    if (peek() != c) return false;
    ++at_;
    return true;
  }
  /// One or more adjacent string literals, joined.
  bool literals(std::string& out) {
    skipBlanks();
    if (peek() != '"') return false;
    while (peek() == '"') {
      ++at_;
      while (at_ < text_.size() && text_[at_] != '"') {
        if (text_[at_] == '\\' && at_ + 1 < text_.size()) ++at_;
        out += text_[at_++];
      }
      if (peek() != '"') return false;
      ++at_;
      skipBlanks();
    }
    return true;
  }
  /// Numbers joined by + and -, up to the separator.
  bool expression(char separator, long& value) {
    const std::size_t end = text_.find(separator, at_);
    if (end == std::string::npos) return false;
    const std::string expr = text_.substr(at_, end - at_);
    value = 0;
    long sign = 1;
    bool any = false;
    for (std::size_t i = 0; i < expr.size();) {
      const char c = expr[i];
      if (c == '+' || c == '-') {
        sign = c == '-' ? -1 : 1;
        ++i;
      } else if (std::isspace(static_cast<unsigned char>(c))) {
        ++i;
      } else if (std::isdigit(static_cast<unsigned char>(c))) {
        char* stop = nullptr;
        value += sign * std::strtol(expr.c_str() + i, &stop, 0);
        i = static_cast<std::size_t>(stop - expr.c_str());
        any = true;
      } else {
        return false;
      }
    }
    at_ = end + 1;
    return any;
  }
  static bool isDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789ABCDEF") == std::string::npos;
  }

  const std::string& text_;
  std::size_t at_ = 0;
};

/// The rows of the encoder tests in tests/asm.
inline std::vector<EncoderTestRow> encoderTestRows() {
  const std::string directory = std::string(QUARNEL_TEST_DATA) + "/../asm/";
  std::vector<EncoderTestRow> rows;
  for (const char* name : {"short_mnemonics_test.cpp", "four_letter_mnemonics_test.cpp",
                           "five_letter_mnemonics_test.cpp", "six_letter_mnemonics_test.cpp",
                           "jumps_test.cpp", "address_loads_test.cpp"}) {
    const std::string text = TempDir::read(directory + name);
    RowScanner scanner(text);
    for (std::size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at + 1)) {
      EncoderTestRow row;
      row.file = name;
      if (scanner.row(at, row)) rows.push_back(row);
    }
  }
  return rows;
}

}  // namespace quarnel::testing
