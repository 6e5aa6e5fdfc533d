#pragma once

#include <string>

namespace quarnel {

/// The instruction reference that `quarnel-asm --instructions` prints: every
/// statement form of statement_forms.h, one line each, with its operand and
/// the digits it assembles to, after a legend of the marks in the digits.
std::string instructionReference();

}  // namespace quarnel
