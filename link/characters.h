#pragma once

#include <cstdint>

namespace quarnel::link {

/// Kermit's three character transformations: a number 0..94 made a
/// printable character and back, and a control character made printable
/// (and back) by toggling its seventh bit.
constexpr char toChar(unsigned value) { return static_cast<char>(value + 32); }
constexpr int unChar(char c) { return static_cast<std::uint8_t>(c) - 32; }
constexpr char ctl(char c) { return static_cast<char>(static_cast<std::uint8_t>(c) ^ 64); }

constexpr char startOfHeader = 1;
constexpr char carriageReturn = 13;

}  // namespace quarnel::link
