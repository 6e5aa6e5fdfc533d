#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "asm/digit_buffer.h"
#include "asm/padded_line.h"
#include "asm/text_words.h"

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
  static_assert(maxDigits % DigitBuffer::blockSlack == 0, "kept digits are read in whole blocks");

  /// Sets `digits` to a view of those kept for the statement and answers
  /// true, or answers false. Both tokens are parts of a PaddedLine, so
  /// readable bytes follow them. The view is valid until the next remember;
  /// maxDigits bytes are readable at its start, for a copy in blocks of
  /// eight.
  bool recall(std::string_view mnemonic, std::string_view operand, std::string_view& digits) const {
    return load(keyOf(mnemonic, operand), digits);
  }

  /// Keeps the statement's digits (unless its texts or digits are longer
  /// than kept), in place of whatever statement had its place.
  void remember(std::string_view mnemonic, std::string_view operand, const DigitBuffer& digits) {
    store(keyOf(mnemonic, operand), digits);
  }

  /// Longest rest of a line kept whole.
  static constexpr std::size_t maxLineRestLength = text_words::maxLength;
  /// recall for the rest of a line from its mnemonic on, kept whole: the
  /// same text is cut into the same tokens, so a short statement line met
  /// before needs no cut. Readable bytes follow the text.
  bool recallLineRest(PaddedLine rest, std::string_view& digits) const {
    return load(keyOfLineRest(rest), digits);
  }
  /// remember for the rest of a line kept whole.
  void rememberLineRest(PaddedLine rest, const DigitBuffer& digits) {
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

  bool load(const Key& key, std::string_view& digits) const {
    if (!key.valid) return false;
    const Entry& entry = entries_[placeOf(key)];
    if (!entry.key.matches(key)) return false;
    digits = std::string_view(entry.digits, entry.digitCount);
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
    key.mnemonic = text_words::word(rest.data(), size, 0);
    key.operand[0] = text_words::word(rest.data(), size, 1);
    key.operand[1] = text_words::word(rest.data(), size, 2);
    key.mnemonicLength = static_cast<std::uint8_t>(0x80 | size);
    key.valid = true;
    return key;
  }
  static Key keyOf(std::string_view mnemonic, std::string_view operand) {
    Key key;
    if (mnemonic.size() > maxMnemonicLength || operand.size() > maxOperandLength) return key;
    if (!mnemonic.empty()) key.mnemonic = text_words::word(mnemonic.data(), mnemonic.size(), 0);
    if (!operand.empty()) {
      key.operand[0] = text_words::word(operand.data(), operand.size(), 0);
      key.operand[1] = text_words::word(operand.data(), operand.size(), 1);
    }
    key.mnemonicLength = static_cast<std::uint8_t>(mnemonic.size());
    key.operandLength = static_cast<std::uint8_t>(operand.size());
    key.valid = true;
    return key;
  }
  static std::size_t placeOf(const Key& key) {
    const std::uint64_t hash =
        text_words::hash(key.mnemonic, key.operand[0], key.operand[1], key.operandLength);
    return static_cast<std::size_t>(hash >> (64 - placeBits));
  }

  std::array<Entry, std::size_t{1} << placeBits> entries_{};
};

}  // namespace quarnel
