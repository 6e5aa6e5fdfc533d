#pragma once

#include <string>

namespace quarnel {

class AssemblyRun;

/// Cuts the next token off the front of the line: blanks and tabs before it
/// are dropped; a token that starts with a double quote runs to the next
/// double quote (or the end of the line) and always ends with one.
std::string nextToken(std::string& line);

/// Handles `run.sourceLine`: counts it, splits it into label field, mnemonic
/// and operand, defines the label, dispatches the statement and appends its
/// digits to the image unless an error was reported.
void processLine(AssemblyRun& run);

/// Picks the handler of the statement by the mnemonic's first character or
/// its length; fills `statementDigits` or reports an error.
void dispatchStatement(AssemblyRun& run);

}  // namespace quarnel
