/*
 * Collects a row per source line during a run and renders them, with the symbols, into one text at
 * the end. addLine stores address and text with a digit count of 0, and setDigitCount fills the
 * count in later through the returned index. finish then cuts each line's digits out of the image
 * by address and count, so it must run after the last patch.
 */
#include "asm/listing.h"

#include <algorithm>
#include <cstdio>

#include "asm/nibble_image.h"
#include "asm/symbol_table.h"

namespace quarnel {
namespace {

// Columns: line number, include mark, address, digits, source line.
constexpr char headingText[] = " Ligne  Adr.   Chiffres         Source\n";

/// The value in `width` upper-case hexadecimal digits, most significant first.
std::string hexNumber(std::uint32_t value, int width) {
  char buffer[16];
  // The width is a minimum: a value needing more digits is printed in full, eight at most, which
  // the buffer holds.
  std::snprintf(buffer, sizeof buffer, "%0*X", width, value);
  return buffer;
}

void appendRow(std::string& out, std::string_view number, char mark, std::uint32_t address,
               std::string_view digits, std::string_view source) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%6.*s%c %05X  ", static_cast<int>(number.size()),
                number.data(), mark, address & 0xFFFFFu);
  out += buffer;
  out += digits;
  if (!source.empty()) {
    // Pads to a fixed source column: 2 digits are followed by 15 blanks, 16 by one. More than
    // digitsPerLine digits would wrap the unsigned subtraction, so callers pass slices.
    out.append(Listing::digitsPerLine - digits.size() + 1, ' ');
    out += source;
  }
  out += '\n';
}

std::string kindText(const SymbolEntry& entry) {
  return entry.kind == SymbolKind::Constant ? "constante" : "label    ";
}

}  // namespace

std::size_t Listing::addLine(std::uint32_t lineNumber, int includeDepth, std::uint32_t address,
                             std::string_view text) {
  lines_.push_back({lineNumber, includeDepth, address, 0, std::string(text)});
  return lines_.size() - 1;
}

void Listing::finish(std::string_view sourceName, const NibbleImage& image,
                     const SymbolTable& symbols) {
  std::string& out = text_;
  out = "Listing de ";
  out += sourceName;
  out += "\n\n";
  out += headingText;
  const std::string_view digits = image.digits();
  for (const Line& line : lines_) {
    const std::string number = std::to_string(line.number);
    const char mark = line.includeDepth > 0 ? '+' : ' ';
    // substr throws for a start past the end, so a line addressed beyond the image gets no digits
    // instead.
    const std::string_view own = line.address < digits.size()
                                     ? digits.substr(line.address, line.digitCount)
                                     : std::string_view();
    // The line's first digits beside it, the rest on continuation lines.
    appendRow(out, number, mark, line.address, own.substr(0, digitsPerLine), line.text);
    // 20 digits at address 00100 give a row of 16 there and a row of 4 at 00110.
    for (std::size_t at = digitsPerLine; at < own.size(); at += digitsPerLine) {
      appendRow(out, "", mark, line.address + static_cast<std::uint32_t>(at),
                own.substr(at, digitsPerLine), "");
    }
  }

  // Sorting works on a local vector, as the symbol table is const here.
  std::vector<SymbolEntry> definitions = symbols.definitions();
  std::sort(definitions.begin(), definitions.end(),
            [](const SymbolEntry& a, const SymbolEntry& b) { return a.name < b.name; });
  out += "\nSymboles (" + std::to_string(definitions.size()) + ")\n";
  for (const SymbolEntry& definition : definitions) {
    const SymbolEntry* const entry = &definition;
    char name[32];
    std::snprintf(name, sizeof name, "%-20s ", entry->name.c_str());
    out += name;
    out += kindText(*entry);
    out += ' ';
    if (entry->kind == SymbolKind::Constant) {
      // A constant of -1 reads "#FFFFFFFF  -1": the bit pattern, then the signed value.
      out += '#' + hexNumber(static_cast<std::uint32_t>(entry->value), 8) + "  " +
             std::to_string(entry->value);
    } else {
      out += hexNumber(static_cast<std::uint32_t>(entry->value), 5);
    }
    out += '\n';
  }
  finished_ = true;
}

}  // namespace quarnel
