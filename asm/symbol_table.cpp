#include "asm/symbol_table.h"

#include <type_traits>

namespace quarnel {
namespace {

constexpr unsigned firstIndexBits = 10;
constexpr unsigned maxGrowthBits = 4;  // an estimate grows the index sixteen times at most

}  // namespace

std::uint32_t SymbolTable::find(const Name& name, std::size_t& place, std::uint64_t& hash) const {
  if (lastFound_ != 0 && slots_[lastFound_ - 1].name == name) return lastFound_;
  hash = name.hash();
  return probe(name, hash, place);
}

void SymbolTable::grow() {
  static_assert(std::is_trivial_v<IndexPlace>, "places are zeroed, not constructed");
  // Twice the size, or what the estimate of the run's names needs (the
  // index stays at most half full), within sixteen times the size.
  unsigned bits = indexSize_ == 0 ? firstIndexBits : 65 - shift_;
  if (indexSize_ != 0 && nameEstimate_) {
    const std::size_t wanted = 2 * nameEstimate_(slots_.size() + 1);
    while (bits < 64 - shift_ + maxGrowthBits && (std::size_t{1} << bits) < wanted) ++bits;
  }
  shift_ = 64 - bits;
  const std::size_t size = std::size_t{1} << bits;
  auto* const larger = static_cast<IndexPlace*>(
      arena_.allocateZeroed(size * sizeof(IndexPlace), alignof(IndexPlace)));
  const std::size_t mask = size - 1;
  // A place is given by the high bits of the hash, which the index keeps:
  // the names need not be hashed again. The old index stays in the arena.
  for (std::size_t i = 0; i < indexSize_; ++i) {
    const IndexPlace entry = index_[i];
    if (entry.number == 0) continue;
    std::size_t place = placeOf(std::uint64_t{entry.hashHigh} << 32);
    while (larger[place].number != 0) place = (place + 1) & mask;
    larger[place] = entry;
  }
  index_ = larger;
  indexSize_ = size;
}

std::size_t SymbolTable::growFor(std::uint64_t hash) {
  // A larger index moves every place, the name's included.
  grow();
  const std::size_t mask = indexSize_ - 1;
  std::size_t place = placeOf(hash);
  while (index_[place].number != 0) place = (place + 1) & mask;
  return place;
}

void SymbolTable::takeWaiting(NameSlot& slot, std::vector<ResolvedReference>& resolved) {
  for (std::uint32_t at = slot.newestPending; at != 0;) {
    PendingNode& node = pending_[at - 1];
    node.waiting = false;
    resolved.push_back(node.reference);
    at = node.older;
  }
  slot.newestPending = 0;
}

bool SymbolTable::defineUnused(std::string_view text, SymbolKind kind, std::int32_t value) {
  const Name name(text);
  std::size_t place = 0;
  const std::uint64_t hash = name.hash();
  const std::uint32_t number = probe(name, hash, place);
  if (number != 0) {
    const NameSlot& slot = slots_[number - 1];
    if (slot.defined || slot.newestPending != 0) return false;
  }
  NameSlot& slot = number != 0 ? slots_[number - 1] : addSlot(name, place, hash);
  slot.define(kind, value);
  return true;
}

const SymbolValue* SymbolTable::lookupSymbol(const Name& name) const {
  const std::uint32_t number = find(name);
  if (number == 0) return nullptr;
  const NameSlot& slot = slots_[number - 1];
  if (slot.defined) return &slot.definition;
  if (slot.newestPending != 0) return &pending_[slot.newestPending - 1].value;
  return nullptr;
}

void SymbolTable::addPending(std::string_view text, const WaitingReference& reference) {
  const Name name(text);
  std::size_t place = 0;
  std::uint64_t hash = 0;
  std::uint32_t number = find(name, place, hash);
  if (number == 0) {
    addSlot(name, place, hash);
    number = static_cast<std::uint32_t>(slots_.size());
  }
  NameSlot& slot = slots_[number - 1];
  PendingNode node{};
  node.value.kind = SymbolKind::PendingReference;
  node.value.value = reference.width;
  node.reference = reference;
  node.slot = number;
  node.older = slot.newestPending;
  node.waiting = true;
  pending_.emplaceBack(node);
  slot.newestPending = static_cast<std::uint32_t>(pending_.size());
}

const SymbolEntry* SymbolTable::findUnresolved() const {
  for (std::size_t i = pending_.size(); i-- != 0;) {
    const PendingNode& node = pending_[i];
    if (!node.waiting) continue;
    unresolved_.kind = node.value.kind;
    unresolved_.value = node.value.value;
    unresolved_.name = slots_[node.slot - 1].name.text();
    unresolved_.patchAddress = node.reference.patchAddress;
    unresolved_.base = node.reference.base;
    unresolved_.fileIndex = node.reference.fileIndex;
    unresolved_.fileLine = node.reference.fileLine;
    return &unresolved_;
  }
  return nullptr;
}

std::vector<SymbolEntry> SymbolTable::definitions() const {
  std::vector<SymbolEntry> entries;
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    const NameSlot& slot = slots_[i];
    if (!slot.defined) continue;
    SymbolEntry& entry = entries.emplace_back();
    entry.kind = slot.definition.kind;
    entry.value = slot.definition.value;
    entry.name = slot.name.text();
  }
  return entries;
}

}  // namespace quarnel
