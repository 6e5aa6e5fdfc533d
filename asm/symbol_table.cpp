#include "asm/symbol_table.h"

namespace quarnel {
namespace {

constexpr std::size_t firstIndexSize = 1024;  // a power of two

}  // namespace

// FNV-1a: names are short, and this keeps a lookup to a few operations per
// character without building a string.
std::uint64_t SymbolTable::hashOf(std::string_view name) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (const char c : name) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ull;
  }
  return hash;
}

std::uint32_t SymbolTable::find(std::string_view name, std::uint64_t hash) const {
  if (index_.empty()) return 0;
  const std::size_t mask = index_.size() - 1;
  for (std::size_t place = hash & mask;; place = (place + 1) & mask) {
    const std::uint32_t number = index_[place];
    if (number == 0) return 0;
    const NameSlot& slot = slots_[number - 1];
    if (slot.hash == hash && slot.name == name) return number;
  }
}

void SymbolTable::grow() {
  std::vector<std::uint32_t> larger(index_.empty() ? firstIndexSize : 2 * index_.size(), 0);
  const std::size_t mask = larger.size() - 1;
  for (std::size_t number = 1; number <= slots_.size(); ++number) {
    std::size_t place = slots_[number - 1].hash & mask;
    while (larger[place] != 0) place = (place + 1) & mask;
    larger[place] = static_cast<std::uint32_t>(number);
  }
  index_.swap(larger);
}

SymbolTable::NameSlot& SymbolTable::slotFor(std::string_view name) {
  const std::uint64_t hash = hashOf(name);
  if (const std::uint32_t number = find(name, hash)) return slots_[number - 1];
  // At most half full, so that probe runs stay short.
  if (2 * (slots_.size() + 1) > index_.size()) grow();
  NameSlot& slot = slots_.emplace_back();
  slot.name = name;
  slot.hash = hash;
  const std::size_t mask = index_.size() - 1;
  std::size_t place = hash & mask;
  while (index_[place] != 0) place = (place + 1) & mask;
  index_[place] = static_cast<std::uint32_t>(slots_.size());
  return slot;
}

const SymbolEntry* SymbolTable::lookupSymbol(std::string_view name) const {
  const std::uint32_t number = find(name, hashOf(name));
  if (number == 0) return nullptr;
  const NameSlot& slot = slots_[number - 1];
  if (slot.defined) return &slot.definition;
  if (!slot.pending.empty()) return &slot.pending.back().entry;
  return nullptr;
}

void SymbolTable::define(const SymbolEntry& entry) {
  NameSlot& slot = slotFor(entry.name);
  slot.defined = true;
  slot.definition = entry;
}

void SymbolTable::addPending(const SymbolEntry& entry) {
  slotFor(entry.name).pending.push_back({nextSequence_++, entry});
}

std::vector<SymbolEntry> SymbolTable::takePending(std::string_view name) {
  std::vector<SymbolEntry> taken;
  const std::uint32_t number = find(name, hashOf(name));
  if (number == 0) return taken;
  std::vector<PendingReference>& pending = slots_[number - 1].pending;
  if (pending.empty()) return taken;
  taken.reserve(pending.size());
  for (auto it = pending.rbegin(); it != pending.rend(); ++it) taken.push_back(it->entry);
  pending.clear();
  return taken;
}

const SymbolEntry* SymbolTable::findUnresolved() const {
  const PendingReference* newest = nullptr;
  for (const NameSlot& slot : slots_) {
    if (!slot.pending.empty() && (!newest || slot.pending.back().sequence > newest->sequence)) {
      newest = &slot.pending.back();
    }
  }
  return newest ? &newest->entry : nullptr;
}

std::vector<const SymbolEntry*> SymbolTable::definitions() const {
  std::vector<const SymbolEntry*> entries;
  for (const NameSlot& slot : slots_) {
    if (slot.defined) entries.push_back(&slot.definition);
  }
  return entries;
}

}  // namespace quarnel
