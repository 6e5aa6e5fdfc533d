#include "asm/symbols.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "asm/assembly_run.h"
#include "asm/number_syntax.h"
#include "asm/statement.h"
#include "asm/token_span.h"

namespace quarnel {
namespace {

// An offset field has at most five digits (those of an address).
constexpr std::size_t maxOffsetDigits = 5;

bool fitsWidth(std::int64_t offset, int width) {
  const std::int64_t limit = std::int64_t{1} << (4 * width - 1);
  return std::llabs(offset) < limit;
}

// Every character as a name holds it (a-z upper-cased), with 0 for the two
// separators that end a label field: one load per character does both.
constexpr std::array<char, 256> nameCharacters = [] {
  std::array<char, 256> table{};
  for (int c = 0; c < 256; ++c) {
    const char character = static_cast<char>(c);
    table[static_cast<std::size_t>(c)] = isTokenSeparator(character) ? '\0'
                                         : c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A')
                                                                : character;
  }
  return table;
}();

// The name of a label or constant field (the text after its ":" or "="), or
// of an operand that names one, upper-cased straight into the table's
// packed form (the operand stays as written), so that the table
// neither reads it again nor copies it before it makes its slot. A longer
// name is refused whatever its characters.
class FieldName {
 public:
  /// The name of a field that is the whole text (a constant's mnemonic).
  explicit FieldName(std::string_view text) {
    const std::size_t length = std::min(text.size(), SymbolTable::maxNameLength);
    char* const out = name_.characters();
    for (std::size_t i = 0; i < length; ++i) out[i] = upperCase(text[i]);
    name_.setLength(length);
    fits_ = text.size() <= SymbolTable::maxNameLength;
  }
  /// The name of a field that starts the text and ends at its first blank or
  /// tab, as a token that does not begin with a double quote ends (a label
  /// field begins with ":"); `end` is set to where the field ends.
  FieldName(std::string_view text, std::size_t& end) {
    if constexpr (token_blocks::enabled) {
      // The label field's line is followed by readable padding: two blocks
      // tell where the field ends, and a name that fits is packed from
      // three words.
      const char* const at = text.data();
      const std::uint32_t separators =
          token_blocks::separatorBits(at) | token_blocks::separatorBits(at + 16) << 16;
      const std::size_t field =
          std::min(static_cast<std::size_t>(__builtin_ctz(separators | 1u << 31)), text.size());
      if (field <= SymbolTable::maxNameLength) {
        name_.assignUpperCase(at, field);
        end = field;
        fits_ = true;
        return;
      }
    }
    const std::size_t size = text.size();
    const std::size_t kept = std::min(size, SymbolTable::maxNameLength);
    char* const out = name_.characters();
    std::size_t i = 0;
    for (; i < kept; ++i) {
      const char c = nameCharacters[static_cast<unsigned char>(text[i])];
      if (c == '\0' && isTokenSeparator(text[i])) break;  // else a character 0 of the name
      out[i] = c;
    }
    name_.setLength(i);
    while (i < size && !isTokenSeparator(text[i])) ++i;
    end = i;
    fits_ = i <= SymbolTable::maxNameLength;
  }
  FieldName(const FieldName&) = delete;
  FieldName& operator=(const FieldName&) = delete;

  const PackedName& packed() const { return name_; }
  std::string_view name() const { return name_.text(); }
  /// A name starts with a letter. Names of more than 20 characters are
  /// refused with "Nom Incorrect ": an entry keeps at most 20 characters,
  /// and refusing such a name keeps two long names that share their first
  /// 20 characters from meeting silently.
  bool acceptable() const { return fits_ && startsWithLetter(name()); }
  /// The name's entry in the table, or null (always for a text longer than
  /// any name the table holds).
  const SymbolValue* lookUp(const SymbolTable& symbols) const {
    return fits_ ? symbols.lookupSymbol(name_) : nullptr;
  }

 private:
  static char upperCase(char c) {
    return static_cast<unsigned char>(c - 'a') < 26 ? static_cast<char>(c - 'a' + 'A') : c;
  }

  PackedName name_;
  bool fits_ = false;
};

// Inlined into the label field's reader: it runs once per label line.
[[gnu::always_inline]] inline void defineLabel(AssemblyRun& run, const FieldName& field) {
  if (!field.acceptable()) {
    run.reportError(ErrorCode::BadName);
    return;
  }
  std::vector<ResolvedReference>& resolved = run.resolvedReferences;
  resolved.clear();
  if (!run.symbols.defineName(field.packed(), SymbolKind::Label, run.locationCounter(), resolved)) {
    run.reportError(ErrorCode::NameAlreadyUsed);
  } else if (!resolved.empty()) {
    patchResolved(run, resolved);
  }
}

}  // namespace

bool startsWithLetter(std::string_view text) {
  if (text.empty()) return false;
  const char c = text[0];
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

void resolveReference(AssemblyRun& run, int width, std::uint32_t patchAddress, std::int32_t base) {
  const FieldName name(run.operand);
  const SymbolValue* entry = name.lookUp(run.symbols);
  if (entry && entry->kind == SymbolKind::Constant) {
    run.reportError(ErrorCode::NameAlreadyUsed);
    return;
  }
  if (entry && entry->kind == SymbolKind::Label) {
    const std::int64_t offset = std::int64_t{entry->value} - base;
    if (!fitsWidth(offset, width)) {
      run.reportError(ErrorCode::JumpTooLong);
      return;
    }
    // The offset's two's complement pattern, its low digits first.
    run.statementDigits.appendLowDigitsFirst(
        static_cast<std::uint32_t>(offset),
        std::min(static_cast<std::size_t>(width), maxOffsetDigits));
    return;
  }
  if (!name.acceptable()) {
    run.reportError(ErrorCode::BadName);
    return;
  }
  WaitingReference pending;
  pending.patchAddress = patchAddress;
  pending.base = base;
  pending.width = width;
  pending.fileIndex = run.currentFile;
  pending.fileLine = run.currentFileLine;
  run.symbols.addPending(name.packed(), pending);
  run.statementDigits.append(static_cast<std::size_t>(width), '?');
}

std::int32_t parseValue(AssemblyRun& run) {
  // Every name of the table starts with a letter (labels, constants and
  // references alike are refused otherwise), so a number such as the "0" of
  // NUL 0 is not searched for: the search was most of such a statement.
  const SymbolValue* entry = nullptr;
  if (startsWithLetter(run.operand)) entry = FieldName(run.operand).lookUp(run.symbols);
  if (entry) {
    if (entry->kind == SymbolKind::Constant) return entry->value;
    run.reportError(ErrorCode::BadArgument);
    return 0;
  }
  // Upper case changes nothing for a number: its digits may be of either case.
  std::int32_t value = 0;
  if (!parseOperandNumber(run.operand, value)) run.reportError(ErrorCode::SyntaxError);
  return value;
}

std::size_t defineLabelField(AssemblyRun& run, std::string_view line) {
  std::size_t end = 0;
  const FieldName field(line.substr(1), end);
  defineLabel(run, field);
  return end + 1;
}

void defineConstant(AssemblyRun& run) {
  // The mnemonic after its "=" is the name, upper-cased.
  const FieldName field(run.mnemonic.substr(1));
  if (!field.acceptable()) {
    run.reportError(ErrorCode::BadName);
    return;
  }
  const std::string_view name = field.name();
  // The value is read first so that the name is searched for only once (a
  // search to refuse a used name and another to enter it were a good part of
  // a constant's statement); a name in use is still reported before a bad
  // value.
  std::int32_t value = 0;
  if (!parseOperandNumber(run.operand, value)) {
    run.reportError(run.symbols.lookupSymbol(name) ? ErrorCode::NameAlreadyUsed
                                                   : ErrorCode::SyntaxError);
    return;
  }
  if (!run.symbols.defineUnused(field.packed(), SymbolKind::Constant, value)) {
    run.reportError(ErrorCode::NameAlreadyUsed);
  }
}

void patchResolved(AssemblyRun& run, const std::vector<ResolvedReference>& references) {
  for (const ResolvedReference& reference : references) {
    const std::int64_t offset = std::int64_t{run.locationCounter()} - reference.base;
    if (!fitsWidth(offset, reference.width)) {  // forward: the offset is never negative
      run.reportError(ErrorCode::JumpTooLong);
      continue;
    }
    run.image.patchLowDigitsFirst(reference.patchAddress, static_cast<std::size_t>(reference.width),
                                  static_cast<std::uint32_t>(offset));
  }
}

}  // namespace quarnel
