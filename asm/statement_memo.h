#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "asm/digit_buffer.h"

namespace quarnel {

/// The digits of statements already encoded in the run, by their text. A
/// source repeats its common statements (RTN, A=0 A, C=C+A A, NUL 0) by the
/// thousand, and the dispatch and encoders of such a statement were most of
/// its line's work; a repeat is a look-up and a copy.
///
/// Only a statement whose digits follow from its text alone may be kept:
/// the caller leaves out every statement that read more (the location
/// counter, a label, the test state) or changed the run (a constant, an
/// include, a test). A constant named by an operand keeps its value for the
/// whole run once defined, and naming anything else stops the run with an
/// error, so such a statement's digits follow from its text too.
class StatementMemo {
 public:
  /// Longest texts and digits kept: a mnemonic of one word, an operand of
  /// two, the digits of nearly every instruction.
  static constexpr std::size_t maxMnemonicLength = 8;
  static constexpr std::size_t maxOperandLength = 16;
  static constexpr std::size_t maxDigits = 24;

  /// Sets `digits` to those kept for the statement and answers true, or
  /// answers false. Both tokens are followed by readable bytes (they are
  /// views into a reader's line).
  bool recall(std::string_view mnemonic, std::string_view operand, DigitBuffer& digits) const {
    return load(keyOf(mnemonic, operand), digits);
  }

  /// Keeps the statement's digits (unless its texts or digits are longer
  /// than kept), in place of whatever statement had its place.
  void remember(std::string_view mnemonic, std::string_view operand, const DigitBuffer& digits) {
    store(keyOf(mnemonic, operand), digits);
  }

  /// Longest rest of a line kept whole.
  static constexpr std::size_t maxLineRestLength = 24;
  /// recall for the rest of a line from its mnemonic on, kept whole: the
  /// same text is cut into the same tokens, so a short statement line met
  /// before needs no cut. Readable bytes follow the text.
  bool recallLineRest(std::string_view rest, DigitBuffer& digits) const {
    return load(keyOfLineRest(rest), digits);
  }
  /// remember for the rest of a line kept whole.
  void rememberLineRest(std::string_view rest, const DigitBuffer& digits) {
    store(keyOfLineRest(rest), digits);
  }

 private:
  struct Key {
    std::uint64_t mnemonic = 0;
    std::uint64_t operand[2] = {};
    std::uint8_t mnemonicLength = 0;
    std::uint8_t operandLength = 0;
    bool valid = false;

    bool matches(const Key& other) const {
      return valid && mnemonic == other.mnemonic && operand[0] == other.operand[0] &&
             operand[1] == other.operand[1] && mnemonicLength == other.mnemonicLength &&
             operandLength == other.operandLength;
    }
  };
  struct Entry {
    Key key;
    std::uint8_t digitCount = 0;
    char digits[maxDigits] = {};
  };
  static constexpr unsigned placeBits = 9;

  /// The first `length` bytes (at most eight) at `at`, the rest zero; eight
  /// bytes at `at` are readable.
  static std::uint64_t wordOf(const char* at, std::size_t length) {
    if (length == 0) return 0;
    std::uint64_t value = 0;
    std::uint64_t kept = 0;
    __builtin_memcpy(&value, at, sizeof value);
    __builtin_memcpy(&kept, keptBytes + 8 - (length < 8 ? length : 8), sizeof kept);
    return value & kept;
  }
  // 0xFF for the bytes of a word that are kept, read from keptBytes + 8 -
  // length on.
  static constexpr unsigned char keptBytes[16] = {0xFF, 0xFF, 0xFF, 0xFF,
                                                  0xFF, 0xFF, 0xFF, 0xFF};  // then zeros
  bool load(const Key& key, DigitBuffer& digits) const {
    if (!key.valid) return false;
    const Entry& entry = entries_[placeOf(key)];
    if (!entry.key.matches(key)) return false;
    digits.assignWords(entry.digits, entry.digitCount);
    return true;
  }
  void store(const Key& key, const DigitBuffer& digits) {
    if (!key.valid || digits.size() > maxDigits) return;
    Entry& entry = entries_[placeOf(key)];
    entry.key = key;
    entry.digitCount = static_cast<std::uint8_t>(digits.size());
    for (std::size_t i = 0; i < digits.size(); ++i) entry.digits[i] = digits.data()[i];
  }
  // A line's rest is kept in the three words of a key whose mnemonic length
  // has its high bit set, which no key of two tokens has.
  static Key keyOfLineRest(std::string_view rest) {
    Key key;
    if (rest.size() > maxLineRestLength) return key;
    const std::size_t size = rest.size();
    key.mnemonic = wordOf(rest.data(), size);
    key.operand[0] = size > 8 ? wordOf(rest.data() + 8, size - 8) : 0;
    key.operand[1] = size > 16 ? wordOf(rest.data() + 16, size - 16) : 0;
    key.mnemonicLength = static_cast<std::uint8_t>(0x80 | size);
    key.valid = true;
    return key;
  }
  static Key keyOf(std::string_view mnemonic, std::string_view operand) {
    Key key;
    if (mnemonic.size() > maxMnemonicLength || operand.size() > maxOperandLength) return key;
    key.mnemonic = wordOf(mnemonic.data(), mnemonic.size());
    key.operand[0] = wordOf(operand.data(), operand.size());
    key.operand[1] = operand.size() > 8 ? wordOf(operand.data() + 8, operand.size() - 8) : 0;
    key.mnemonicLength = static_cast<std::uint8_t>(mnemonic.size());
    key.operandLength = static_cast<std::uint8_t>(operand.size());
    key.valid = true;
    return key;
  }
  static std::size_t placeOf(const Key& key) {
    const std::uint64_t mixed = key.mnemonic * 0x9E3779B97F4A7C15ull ^
                                key.operand[0] * 0xC2B2AE3D27D4EB4Full ^
                                key.operand[1] * 0x165667B19E3779F9ull ^ key.operandLength;
    return static_cast<std::size_t>((mixed * 0xD6E8FEB86659FD93ull) >> (64 - placeBits));
  }

  std::array<Entry, std::size_t{1} << placeBits> entries_{};
};

}  // namespace quarnel
