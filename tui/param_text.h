#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "tui/view.h"

namespace tui {

/// One parameter of formatText: a number (any integer type, char
/// included) or a text.
class FormatArg {
 public:
  template <typename Int, typename = std::enable_if_t<std::is_integral_v<Int>>>
  FormatArg(Int value)
      : value_(static_cast<long long>(value)) {}  // NOLINT(google-explicit-constructor)
  FormatArg(std::string_view text)
      : value_(std::string(text)) {}                          // NOLINT(google-explicit-constructor)
  FormatArg(const char* text) : value_(std::string(text)) {}  // NOLINT(google-explicit-constructor)
  FormatArg(const std::string& text) : value_(text) {}        // NOLINT(google-explicit-constructor)

  const std::variant<long long, std::string>& value() const { return value_; }

 private:
  std::variant<long long, std::string> value_;
};

/// The format with its directives replaced by the parameters in order, in
/// the manner of printf: %d %i %u %x %X %c %s %%, with the flags "-"
/// (left-justify), "0" (pad numbers with zeros), "+" and " ", a width and,
/// for %s, a precision; length modifiers (l, ll, h) are accepted and
/// ignored. Widths and precisions count characters of the UTF-8 texts, not
/// bytes. %c shows a number as the character with that code. A directive
/// without a parameter left shows nothing; a text given for a number is
/// shown as it is, a number given for %s in decimal.
std::string formatText(std::string_view format, std::initializer_list<FormatArg> args);

/// A static text made from a format and parameters (formatText), broken
/// into lines as TStaticText does.
///
/// Colours (dialog palette): 1 text (6).
class TParamText : public TView {
 public:
  explicit TParamText(const TRect& bounds);

  // Accessors.
  const std::string& text() const { return text_; }

  // Mutators.
  void SetText(std::string_view format, std::initializer_list<FormatArg> args = {});

  // Inquiries.
  const TPalette* GetPalette() const override;

  // Methods.
  void Draw() override;

 private:
  std::string text_;
};

}  // namespace tui
