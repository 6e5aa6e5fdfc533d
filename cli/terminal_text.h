#pragma once

#include <string>
#include <string_view>

namespace quarnel::cli {

/// The text as it may be written to a terminal: a carriage return (the line
/// break of the run's messages) becomes a line feed; a tab stays; any other
/// control byte (below 32, and 127), a byte that starts no valid UTF-8
/// sequence, and an encoded C1 control become the UTF-8 form of the code
/// page 437 character they stand for. So a quoted source line can never
/// move the cursor or switch the terminal's modes, and a source written in
/// code page 437 reads as it did under DOS.
std::string terminalText(std::string_view text);

}  // namespace quarnel::cli
