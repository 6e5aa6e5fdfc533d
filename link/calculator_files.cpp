#include "link/calculator_files.h"

#include <cctype>

#include "base/ascii.h"

namespace quarnel::link {
namespace {

constexpr std::size_t maxNameLength = 127;

bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool isCalculatorObject(std::string_view bytes) {
  return bytes.size() > objectSignature.size() &&
         bytes.substr(0, objectSignature.size()) == objectSignature;
}

std::string calculatorNameFor(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.find_last_of('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  for (char& c : name) {
    c = asciiUpperCase(c);
  }
  return name;
}

std::string calculatorNameProblem(std::string_view name) {
  if (name.empty()) return "the name is empty";
  if (name.size() > maxNameLength) return "the name is longer than 127 characters";
  if (!isAsciiLetter(name[0])) return "the name must start with a letter";
  for (char c : name) {
    if (!isAsciiLetter(c) && !isAsciiDigit(c)) {
      const unsigned char u = static_cast<unsigned char>(c);
      std::string shown = std::isprint(u) != 0 ? std::string("'") + c + "'"
                                               : "byte " + std::to_string(static_cast<int>(u));
      return "the name holds " + shown + " (only letters and digits)";
    }
  }
  return {};
}

}  // namespace quarnel::link
