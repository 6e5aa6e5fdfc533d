#pragma once

// What the disassembler reads: an HP48 object as quarnel-asm writes it, or a
// text of hexadecimal digits.

#include <cstdint>
#include <string>
#include <string_view>

namespace quarnel {

/// The digits to disassemble and the address of the first, or why there are none.
struct DisassemblyInput {
  bool valid = false;
  std::string digits;  ///< upper-case hexadecimal digits, one per nibble
  std::uint32_t firstAddress = 0;
  std::string message;  ///< French, when not valid
};

/// The body of the code object of an object file: "HPHP48-M", the prolog
/// 02DCC, the length field (itself and the body, in nibbles), the body, two
/// nibbles per byte. The body's first nibble is at address 26, as the
/// assembler counts. The file must end with the object: a byte more, or a
/// last half byte that is not 0, could not come back from the source.
DisassemblyInput readObjectBytes(std::string_view bytes);

/// The hexadecimal digits of a text (either case); blanks and line breaks
/// between them are skipped. The first digit is at address 0.
DisassemblyInput readHexText(std::string_view text);

}  // namespace quarnel
