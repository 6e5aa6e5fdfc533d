#pragma once

// The disassembler: nibbles back to a source that assembles to the same
// nibbles. The statements come from the encoder's own forms (decode_table.h).

#include <cstdint>
#include <string>
#include <string_view>

namespace quarnel {

struct DisassemblyOptions {
  /// Leave out the address comments (and the blanks before them).
  bool plain = false;
};

/// The source of the digits (upper-case "0"-"9", "A"-"F", one per nibble), the first of
/// which stands at `firstAddress`. Decoding starts as code at the first digit
/// and goes on as code after every statement; what does not decode becomes
/// HEX lines of at most 16 digits. The targets of jumps, GOYES and the label
/// loads become labels "Lxxxxx" (the address in hexadecimal); a statement
/// whose target cannot carry a label (inside another statement, outside the
/// digits) takes a form without one (LAREL becomes LA(5) and its offset) or
/// falls back to HEX. Each line ends with its address as a comment, "* xxxxx",
/// in one column.
std::string disassemble(std::string_view digits, std::uint32_t firstAddress,
                        const DisassemblyOptions& options = {});

/// Where a listing goes, a piece at a time; each piece ends with a line.
class ListingSink {
 public:
  virtual ~ListingSink() = default;
  virtual void write(std::string_view text) = 0;
};

/// The same listing, handed to `sink` in pieces of some tens of kilobytes:
/// the memory of a piece is used again for the next, so a large listing
/// costs no more memory than a small one.
void disassemble(std::string_view digits, std::uint32_t firstAddress,
                 const DisassemblyOptions& options, ListingSink& sink);

/// Name of the label at an address: "L" and at least five hexadecimal digits.
std::string labelName(std::uint32_t address);

}  // namespace quarnel
