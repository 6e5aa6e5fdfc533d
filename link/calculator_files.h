#pragma once

#include <string>
#include <string_view>

namespace quarnel::link {

/// The first characters of every HP48 binary object ("HPHP48-" and a
/// version letter): the calculator stores such a file as the object it
/// holds, any other file as a string.
constexpr std::string_view objectSignature = "HPHP48-";

bool isCalculatorObject(std::string_view bytes);

/// The name a file is sent under: its base name without its extension,
/// upper-cased (PROG for src/prog.cod).
std::string calculatorNameFor(const std::string& path);

/// Why the calculator cannot take the name as a variable's, or empty when
/// it can: a name is 1 to 127 letters and digits, starting with a letter.
std::string calculatorNameProblem(std::string_view name);

}  // namespace quarnel::link
