#pragma once

#include <string>
#include <string_view>

namespace quarnel {

class AssemblyRun;

/// Cuts the next token off the front of the line: blanks and tabs before it
/// are dropped; a token that starts with a double quote runs to the next
/// double quote (or the end of the line) and always ends with one.
std::string nextToken(std::string& line);

/// The same on a view of the line: the token is assigned to `token` (whose
/// storage is reused), the line view loses the token and the blanks before it.
void cutToken(std::string_view& line, std::string& token);

/// The same with the token as a view into the line, nothing copied; a quoted
/// token that meets the end of the line lacks its closing quote there (see
/// quotedText).
void cutToken(std::string_view& line, std::string_view& token);

/// Handles `run.sourceLine`: counts it, splits it into label field, mnemonic
/// and operand, defines the label, dispatches the statement and appends its
/// digits to the image unless an error was reported.
void processLine(AssemblyRun& run);

/// The same for a line given as a view (into the reader's block); the view
/// must stay valid while the statement is handled.
void processLine(AssemblyRun& run, std::string_view line);

/// Picks the handler of the statement by the mnemonic's first character or
/// its length; fills `statementDigits` or reports an error.
void dispatchStatement(AssemblyRun& run);

}  // namespace quarnel
