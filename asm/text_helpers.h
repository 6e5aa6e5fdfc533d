#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quarnel {

/// Longest text the system handles in one piece (messages, lines, names).
constexpr std::size_t maxTextLength = 255;

/// Length in bytes of the character that starts at `position`: a whole valid
/// UTF-8 sequence, or 1 for a byte that starts none (such a byte is one
/// character of its own, as in code page 437).
std::size_t characterLength(std::string_view text, std::size_t position);

/// Number of bytes of the first `limit` characters of the text (all of it
/// when it is shorter).
std::size_t cutLength(std::string_view text, std::size_t limit = maxTextLength);

/// The text cut to at most `limit` characters, never inside one.
std::string cutText(std::string_view text, std::size_t limit = maxTextLength);

/// The file name and its extension (with the dot), without the directory.
/// The directory runs up to the last "/", "\" or ":"; the extension starts
/// at the last dot of the rest and is kept to at most 3 characters after the
/// dot. The path is taken whole, however long.
std::string nameAndExtension(std::string_view path);

/// Directory + name + "." + extension, dropping the path's own extension
/// (split as nameAndExtension does). The extension is cut to 3 characters;
/// the path is taken whole, however long.
std::string replaceExtension(std::string_view path, std::string_view extension);

/// The value in decimal, without leading zeros or blanks.
std::string decimalText(std::uint32_t value);

}  // namespace quarnel
