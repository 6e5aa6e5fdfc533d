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

void resolveReference(std::string_view operand, int width, std::uint32_t patchAddress,
                      std::int32_t base, const StatementContext& context, StatementResult& result) {
  const FieldName name(operand);
  const SymbolValue* entry = name.lookUp(context.symbols);
  if (entry && entry->kind == SymbolKind::Constant) {
    result.fail(ErrorCode::NameAlreadyUsed);
    return;
  }
  if (entry && entry->kind == SymbolKind::Label) {
    const std::int64_t offset = std::int64_t{entry->value} - base;
    if (!fitsWidth(offset, width)) {
      result.fail(ErrorCode::JumpTooLong);
      return;
    }
    // The offset's two's complement pattern, its low digits first.
    result.digits.appendLowDigitsFirst(static_cast<std::uint32_t>(offset),
                                       std::min(static_cast<std::size_t>(width), maxOffsetDigits));
    return;
  }
  if (!name.acceptable()) {
    result.fail(ErrorCode::BadName);
    return;
  }
  result.waits = true;
  result.waitingName = name.name();
  result.waiting.patchAddress = patchAddress;
  result.waiting.base = base;
  result.waiting.width = width;
  result.digits.append(static_cast<std::size_t>(width), '?');
}

std::int32_t parseValue(std::string_view operand, const SymbolTable& symbols,
                        StatementResult& result) {
  // Every name of the table starts with a letter (labels, constants and
  // references alike are refused otherwise), so a number such as the "0" of
  // NUL 0 is not searched for: the search was most of such a statement.
  const SymbolValue* entry = nullptr;
  if (startsWithLetter(operand)) entry = FieldName(operand).lookUp(symbols);
  if (entry) {
    if (entry->kind == SymbolKind::Constant) return entry->value;
    result.fail(ErrorCode::BadArgument);
    return 0;
  }
  // Upper case changes nothing for a number: its digits may be of either case.
  std::int32_t value = 0;
  if (!parseOperandNumber(operand, value)) result.fail(ErrorCode::SyntaxError);
  return value;
}

void reportBadName(AssemblyRun& run) { run.reportError(ErrorCode::BadName); }

void reportNameAlreadyUsed(AssemblyRun& run) { run.reportError(ErrorCode::NameAlreadyUsed); }

void defineConstant(AssemblyRun& run) {
  // The mnemonic after its "=" is the name, upper-cased.
  const FieldName field(run.mnemonic().substr(1));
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
  if (!parseOperandNumber(run.operand(), value)) {
    run.reportError(run.symbols().lookupSymbol(name) ? ErrorCode::NameAlreadyUsed
                                                     : ErrorCode::SyntaxError);
    return;
  }
  if (!run.symbols().defineUnused(field.name(), SymbolKind::Constant, value)) {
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
    run.patchDigits(reference.patchAddress, static_cast<std::size_t>(reference.width),
                    static_cast<std::uint32_t>(offset));
  }
}

}  // namespace quarnel
