#include "asm/symbol_table.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <type_traits>

namespace quarnel {
namespace {

constexpr unsigned firstPlaceBits = 10;
constexpr unsigned maxGrowthBits = 6;  // an estimate grows the index 64 times at most

// An index of 2^bits places holds seven eighths of that many names: groups
// of sixteen places with some free stay common, so that a search for a new
// name ends in its first group or so.
std::uint32_t capacityOf(unsigned bits) {
  return static_cast<std::uint32_t>(
      std::min<std::uint64_t>((std::uint64_t{7} << bits) / 8, UINT32_MAX));
}

}  // namespace

alignas(index_groups::width) const std::uint8_t SymbolTable::noPlaces[index_groups::width] = {};

std::string SymbolTable::Name::text() const {
  char characters[3 * shortLength];
  std::memcpy(characters, &first_, sizeof first_);
  std::memcpy(characters + shortLength, &second_, sizeof second_);
  std::memcpy(characters + 2 * shortLength, &third_, sizeof third_);
  return std::string(characters, length_);
}

SymbolTable::Name SymbolTable::nameOf(const NameSlot& slot) const {
  if (slot.length() <= Name::shortLength) return Name(slot.first, {}, slot.length());
  return Name(slot.first, longWords_[slot.longWordsPlace()], slot.length());
}

void SymbolTable::addSlotGrowing(std::uint64_t first, std::uint32_t shape, const Search& search,
                                 SymbolKind kind, std::int32_t value) {
  // A larger index moves every place, the name's included.
  const std::size_t place = names_ >= capacity_ ? growFor(search.hash) : search.place;
  slots_.emplaceBack(NameSlot{first, {kind, value}, 0, shape});
  ++names_;
  numbers_[place] = names_;
  control_[place] = static_cast<std::uint8_t>(tagOf(search.hash));
}

std::uint32_t SymbolTable::addLongWords(const Name& name) {
  const std::size_t place = longWords_.size();
  if (place >> (32 - NameSlot::lengthBits) != 0) throw std::length_error("too many long names");
  longWords_.emplaceBack(LongWords{name.second(), name.third()});
  return static_cast<std::uint32_t>(place);
}

bool SymbolTable::defineFound(NameSlot& slot, SymbolKind kind, std::int32_t value,
                              std::vector<ResolvedReference>& resolved) {
  if (slot.defined()) return false;
  slot.definition = {kind, value};
  if (slot.newestPending != 0) takeWaiting(slot, resolved);
  return true;
}

bool SymbolTable::defineLongName(const Name& name, SymbolKind kind, std::int32_t value,
                                 std::vector<ResolvedReference>& resolved) {
  const Search search = probe(name.hash(), AnyName{*this, name});
  if (search.number != 0) return defineFound(slots_[search.number - 1], kind, value, resolved);
  addSlot(name, search, kind, value);
  return true;
}

bool SymbolTable::defineNewLongName(const Name& name, SymbolKind kind, std::int32_t value) {
  const Search search = probe(name.hash(), AnyName{*this, name});
  if (search.number != 0) return false;
  addSlot(name, search, kind, value);
  return true;
}

std::size_t SymbolTable::freePlace(std::uint64_t hash) const {
  for (std::size_t start = hash & groupStarts_;;
       start = (start + index_groups::width) & groupStarts_) {
    const std::size_t free =
        index_groups::firstFree(index_groups::marksOf(control_ + start, 0).used);
    if (free != index_groups::width) return start + free;
  }
}

void SymbolTable::grow() {
  // Twice the places, or what the estimate of the run's names needs, within
  // 2^maxGrowthBits times the places.
  unsigned bits = placeBits_ == 0 ? firstPlaceBits : placeBits_ + 1;
  if (placeBits_ != 0 && nameEstimate_) {
    const std::size_t wanted = nameEstimate_(slots_.size() + 1);
    while (bits < placeBits_ + maxGrowthBits && capacityOf(bits) < wanted) ++bits;
  }
  const std::size_t places = std::size_t{1} << bits;
  // Control bytes are zero for free places; the old index stays in the
  // arena. The names are hashed again from their slots, in order.
  control_ = static_cast<std::uint8_t*>(arena_.allocateZeroed(places, index_groups::width));
  numbers_ = static_cast<std::uint32_t*>(
      arena_.allocate(places * sizeof(std::uint32_t), alignof(std::uint32_t)));
  placeBits_ = bits;
  groupStarts_ = (places - 1) & ~(index_groups::width - 1);
  capacity_ = capacityOf(bits);
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    const NameSlot& slot = slots_[i];
    const std::uint64_t hash = slot.length() <= Name::shortLength
                                   ? Name::hashOf(slot.first, {}, slot.shape)
                                   : nameOf(slot).hash();
    const std::size_t place = freePlace(hash);
    control_[place] = static_cast<std::uint8_t>(tagOf(hash));
    numbers_[place] = static_cast<std::uint32_t>(i + 1);
  }
}

std::size_t SymbolTable::growFor(std::uint64_t hash) {
  grow();
  return freePlace(hash);
}

void SymbolTable::takeWaiting(NameSlot& slot, std::vector<ResolvedReference>& resolved) {
  for (std::uint32_t at = slot.newestPending; at != 0;) {
    PendingNode& node = pending_[at - 1];
    node.slot = 0;
    resolved.push_back({node.patchAddress, node.base, node.value.value});
    at = node.older;
  }
  slot.newestPending = 0;
}

bool SymbolTable::defineUnused(std::string_view text, SymbolKind kind, std::int32_t value) {
  const Name name(text);
  const Search search = probe(name.hash(), AnyName{*this, name});
  if (search.number == 0) {
    addSlot(name, search, kind, value);
    return true;
  }
  NameSlot& slot = slots_[search.number - 1];
  if (slot.defined() || slot.newestPending != 0) return false;
  slot.definition = {kind, value};
  return true;
}

const SymbolValue* SymbolTable::lookupSymbol(const Name& name) const {
  return valueOf(find(AnyName{*this, name}).number);
}

const SymbolValue* SymbolTable::lookupShortName(const ShortName& name) const {
  return valueOf(find(name).number);
}

void SymbolTable::addPending(std::string_view text, const WaitingReference& reference) {
  if (text.size() <= Name::shortLength) {
    const ShortName name = ShortName::of(text);
    const Search search = find(name);
    if (search.number != 0) return addPendingTo(search.number, reference);
    addSlot(name.first, name.length, search, SymbolKind::PendingReference, 0);
  } else {
    const Name name(text);
    const Search search = find(AnyName{*this, name});
    if (search.number != 0) return addPendingTo(search.number, reference);
    addSlot(name, search, SymbolKind::PendingReference, 0);
  }
  addPendingTo(names_, reference);
}

void SymbolTable::addPendingTo(std::uint32_t number, const WaitingReference& reference) {
  NameSlot& slot = slots_[number - 1];
  PendingNode node{};
  node.value.kind = SymbolKind::PendingReference;
  node.value.value = reference.width;
  node.patchAddress = reference.patchAddress;
  node.base = reference.base;
  node.fileIndex = reference.fileIndex;
  node.fileLine = reference.fileLine;
  node.slot = number;
  node.older = slot.newestPending;
  pending_.emplaceBack(node);
  slot.newestPending = static_cast<std::uint32_t>(pending_.size());
}

const SymbolEntry* SymbolTable::findUnresolved() const {
  if (pending_.empty()) return nullptr;
  for (std::size_t i = pending_.size(); i-- != 0;) {
    const PendingNode& node = pending_[i];
    if (node.slot == 0) continue;  // its label took it
    unresolved_.kind = node.value.kind;
    unresolved_.value = node.value.value;
    unresolved_.name = nameOf(slots_[node.slot - 1]).text();
    unresolved_.patchAddress = node.patchAddress;
    unresolved_.base = node.base;
    unresolved_.fileIndex = node.fileIndex;
    unresolved_.fileLine = node.fileLine;
    return &unresolved_;
  }
  return nullptr;
}

std::vector<SymbolEntry> SymbolTable::definitions() const {
  std::vector<SymbolEntry> entries;
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    const NameSlot& slot = slots_[i];
    if (!slot.defined()) continue;
    SymbolEntry& entry = entries.emplace_back();
    entry.kind = slot.definition.kind;
    entry.value = slot.definition.value;
    entry.name = nameOf(slot).text();
  }
  return entries;
}

}  // namespace quarnel
