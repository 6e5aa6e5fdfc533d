#include "asm/text_helpers.h"

namespace quarnel {
namespace {

constexpr std::size_t maxExtensionLength = 3;

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The parts are views into the string given to splitPath, so that string must outlive them;
// callers hold the cut path in a local for this.
struct PathParts {
  std::string_view directory;  // up to and including the last separator
  std::string_view name;
  std::string_view extension;  // from the last dot of the rest, or empty
};

PathParts splitPath(std::string_view path) {
  PathParts parts;
  const std::size_t separator = path.find_last_of("/\\:");
  const std::size_t nameStart = separator == std::string_view::npos ? 0 : separator + 1;
  parts.directory = path.substr(0, nameStart);
  std::string_view rest = path.substr(nameStart);
  // Searched after the directory is removed, so a dot in a directory name is not taken:
  // "d.x/a.tar.gz" gives the name "a.tar" and the extension ".gz".
  const std::size_t dot = rest.rfind('.');
  if (dot == std::string_view::npos) {
    parts.name = rest;
  } else {
    parts.name = rest.substr(0, dot);
    parts.extension = rest.substr(dot, 1 + maxExtensionLength);
  }
  return parts;
}

}  // namespace

std::size_t characterLength(std::string_view text, std::size_t position) {
  const auto lead = static_cast<unsigned char>(text[position]);
  std::size_t length = 1;
  unsigned min = 0;  // smallest code point of that length: longer forms are invalid
  unsigned code = lead;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, min = 0x80, code = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, min = 0x800, code = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, min = 0x10000, code = lead & 0x07u;
  } else {
    return 1;
  }
  // A sequence broken off by the end of the text counts as single bytes, which also keeps the loop
  // below from reading past the end.
  if (position + length > text.size()) return 1;
  for (std::size_t i = 1; i < length; ++i) {
    const char c = text[position + i];
    if (!isContinuationByte(c)) return 1;
    code = (code << 6) | (static_cast<unsigned char>(c) & 0x3Fu);
  }
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  // The bytes E0 80 80 decode to 0, below the 0x800 of a three-byte form, so the first counts
  // alone.
  return code < min || code > 0x10FFFF || surrogate ? 1 : length;
}

std::size_t cutLength(std::string_view text, std::size_t limit) {
  // Fewer bytes than the limit are fewer characters too.
  if (text.size() <= limit) return text.size();
  std::size_t end = 0;
  for (std::size_t count = 0; count < limit && end < text.size(); ++count) {
    end += characterLength(text, end);
  }
  return end;
}

std::string cutText(std::string_view text, std::size_t limit) {
  return std::string(text.substr(0, cutLength(text, limit)));
}

// A path is taken whole: cut to the 79 characters of DOS, a deeply placed
// source would give the name of another file, in another directory.
std::string nameAndExtension(std::string_view path) {
  const PathParts parts = splitPath(path);
  return std::string(parts.name) + std::string(parts.extension);
}

std::string replaceExtension(std::string_view path, std::string_view extension) {
  const PathParts parts = splitPath(path);
  return std::string(parts.directory) + std::string(parts.name) + "." +
         cutText(extension, maxExtensionLength);
}

std::string decimalText(std::uint32_t value) { return std::to_string(value); }

}  // namespace quarnel
