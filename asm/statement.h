#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "asm/token_span.h"

namespace quarnel {

class AssemblyRun;

/// Cuts the next token off the front of the line: blanks and tabs before it
/// are dropped; a token that starts with a double quote runs to the next
/// double quote (or the end of the line) and always ends with one.
std::string nextToken(std::string& line);

/// The same on a view of the line: the token is assigned to `token` (whose
/// storage is reused), the line view loses the token and the blanks before it.
void cutToken(std::string_view& line, std::string& token);

/// Handles `run.sourceLine`: counts it, splits it into label field, mnemonic
/// and operand, defines the label, dispatches the statement and appends its
/// digits to the image unless an error was reported.
void processLine(AssemblyRun& run);

/// The same for a line given as a view (into the reader's block); the view
/// must stay valid while the statement is handled. True when the line was a
/// comment (in a run that writes no listing).
bool processLine(AssemblyRun& run, std::string_view line);

/// True for a line that processLine takes as a comment: blank, or its first
/// token starts with "*". Inline: it runs once per line of a comment block.
inline bool isCommentLine(std::string_view line) {
  for (const char c : line) {
    if (c == '*') return true;
    if (!isTokenSeparator(c)) return false;
  }
  return true;
}

/// What processLine does for `count` comment lines in a row, the last of
/// them `last`: they count and leave the statement empty.
void processCommentLines(AssemblyRun& run, std::size_t count, std::string_view last);

/// Picks the handler of the statement by the mnemonic's first character or
/// its length; fills `statementDigits` or reports an error.
void dispatchStatement(AssemblyRun& run);

}  // namespace quarnel
