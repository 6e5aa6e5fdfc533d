#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace quarnel {

/// How the assembler reads a byte of a source line, for colouring it.
enum class SyntaxClass : std::uint8_t {
  Plain,            ///< blanks between tokens, field names, label operands
  Comment,          ///< a comment statement, from its "*" to the end of the line
  Remark,           ///< what the assembler never reads: after the operand, past the cut
  Label,            ///< the label field, its ":" included
  Mnemonic,         ///< a mnemonic the dispatcher accepts by name
  UnknownMnemonic,  ///< one it refuses with "Instruction inconnue "
  Number,           ///< an operand in the number syntax
  HexDigits,        ///< the digit string of HEX, LA(n) and LC(n)
  Quoted,           ///< a token in double quotes, quotes included
  Include,          ///< "[" or "[[" and the name of the included file
  Constant,         ///< "=" and the name of the constant it defines
};

/// Number of classes, for tables indexed by SyntaxClass.
constexpr std::size_t syntaxClassCount = 11;

/// Fills `classes` with one class per byte of `line` (a line of a source
/// text without its line end). The line is read as the assembler reads it:
/// the same token rule, the same tables, the same cut of a line after 255
/// characters; a carriage return inside the line starts a new statement and
/// a character 26 ends the text. The classes depend on the line alone.
void classifyLine(std::string_view line, std::vector<SyntaxClass>& classes);

}  // namespace quarnel
