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

}  // namespace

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

void reportBadName(AssemblyRun& run) { run.reportError(ErrorCode::BadName); }

void reportNameAlreadyUsed(AssemblyRun& run) { run.reportError(ErrorCode::NameAlreadyUsed); }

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
