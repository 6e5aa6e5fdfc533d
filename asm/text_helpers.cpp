#include "asm/text_helpers.h"

namespace quarnel {
namespace {

constexpr std::size_t maxPathLength = 79;
constexpr std::size_t maxExtensionLength = 3;

bool isContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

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

std::string cutText(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return std::string(text);
  std::size_t end = limit;
  while (end > 0 && isContinuationByte(text[end])) --end;
  return std::string(text.substr(0, end));
}

std::string nameAndExtension(std::string_view path) {
  const std::string cut = cutText(path, maxPathLength);
  const PathParts parts = splitPath(cut);
  return std::string(parts.name) + std::string(parts.extension);
}

std::string replaceExtension(std::string_view path, std::string_view extension) {
  const std::string cut = cutText(path, maxPathLength);
  const PathParts parts = splitPath(cut);
  return std::string(parts.directory) + std::string(parts.name) + "." +
         cutText(extension, maxExtensionLength);
}

std::string decimalText(std::uint32_t value) { return std::to_string(value); }

}  // namespace quarnel
