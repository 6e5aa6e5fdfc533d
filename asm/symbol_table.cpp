#include "asm/symbol_table.h"

#include <algorithm>

namespace quarnel {

const SymbolEntry* SymbolTable::lookupSymbol(const std::string& name) const {
  const auto found = slots_.find(name);
  if (found == slots_.end()) return nullptr;
  const NameSlot& slot = found->second;
  if (slot.defined) return &slot.definition;
  if (!slot.pending.empty()) return &slot.pending.back().entry;
  return nullptr;
}

void SymbolTable::define(const SymbolEntry& entry) {
  NameSlot& slot = slots_[entry.name];
  slot.defined = true;
  slot.definition = entry;
}

void SymbolTable::addPending(const SymbolEntry& entry) {
  slots_[entry.name].pending.push_back({nextSequence_++, entry});
}

std::vector<SymbolEntry> SymbolTable::takePending(const std::string& name) {
  std::vector<SymbolEntry> taken;
  const auto found = slots_.find(name);
  if (found == slots_.end()) return taken;
  std::vector<PendingReference>& pending = found->second.pending;
  for (auto it = pending.rbegin(); it != pending.rend(); ++it) taken.push_back(it->entry);
  pending.clear();
  return taken;
}

const SymbolEntry* SymbolTable::findUnresolved() const {
  const PendingReference* newest = nullptr;
  for (const auto& [name, slot] : slots_) {
    if (!slot.pending.empty() && (!newest || slot.pending.back().sequence > newest->sequence)) {
      newest = &slot.pending.back();
    }
  }
  return newest ? &newest->entry : nullptr;
}

}  // namespace quarnel
