/*
 * Tries the pattern on the whole name first, then falls back to matching the parts around the last
 * dot separately, folding case for the extension alone.
 */
#include "tui/wildcard.h"

#include <fnmatch.h>

#include <string>

namespace tui {

namespace {

bool match(const std::string& pattern, const std::string& name, int flags) {
  return fnmatch(pattern.c_str(), name.c_str(), flags) == 0;
}

}  // namespace

bool matchesWildcard(std::string_view name, std::string_view wildcard) {
  std::string n(name);
  std::string w(wildcard);
  if (match(w, n, 0)) return true;
  std::size_t patternDot = w.rfind('.');
  if (patternDot == std::string::npos) return false;
  std::size_t nameDot = n.rfind('.');
  // "a.b.TXT" against "*.txt" splits into "a.b" and "TXT", while "README" keeps its full name as
  // base.
  std::string base = nameDot == std::string::npos ? n : n.substr(0, nameDot);
  std::string extension = nameDot == std::string::npos ? std::string() : n.substr(nameDot + 1);
  return match(w.substr(0, patternDot), base, 0) &&
         match(w.substr(patternDot + 1), extension, FNM_CASEFOLD);
}

bool isWildcard(std::string_view text) {
  return text.find_first_of("*?[") != std::string_view::npos;
}

}  // namespace tui
