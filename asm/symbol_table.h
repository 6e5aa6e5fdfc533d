#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace quarnel {

enum class SymbolKind : std::uint8_t {
  PendingReference = 0,
  Label = 1,
  Constant = 2,
};

struct SymbolEntry {
  std::string name;  ///< upper case, at most maxNameLength characters
  SymbolKind kind = SymbolKind::Label;
  /// Label: its address; constant: its value; pending reference: the width
  /// of its offset field in nibbles.
  std::int32_t value = 0;
  std::uint32_t patchAddress = 0;  ///< pending reference: first digit of its field
  std::int32_t base = 0;           ///< pending reference: where its offset counts from
  /// Pending reference: the file (an index into the run's file names) and
  /// the line within it where the reference was written.
  std::uint32_t fileIndex = 0;
  std::uint32_t fileLine = 0;
};

/// The names of one run: labels, constants and references still waiting for
/// their label.
///
/// The table answers every search as a list would in which each new entry is
/// inserted at the front and searches take the first entry of a name. It keeps
/// an index by name instead of that list so that large sources stay linear.
/// Per name it holds either one definition (label or constant) or any number
/// of pending references, never both: a reference to a defined label resolves
/// at once, a constant cannot be defined once the name is in use, and
/// defining a label takes all of its pending references away.
class SymbolTable {
 public:
  /// Names longer than this are refused by the assembler (see symbols.cpp).
  static constexpr std::size_t maxNameLength = 20;

  /// The entry a front-to-back search finds first for this name: its
  /// definition, or else its most recent pending reference; null if none.
  const SymbolEntry* lookupSymbol(const std::string& name) const;

  /// Enters a label or a constant. The name must not be in the table as a
  /// label or constant already.
  void define(const SymbolEntry& entry);
  /// Enters one more pending reference.
  void addPending(const SymbolEntry& entry);
  /// Removes the pending references of this name and hands them back in
  /// search order, the most recent first.
  std::vector<SymbolEntry> takePending(const std::string& name);

  /// The most recent pending reference in the whole table; null if none.
  const SymbolEntry* findUnresolved() const;

 private:
  struct PendingReference {
    std::uint64_t sequence;
    SymbolEntry entry;
  };
  struct NameSlot {
    bool defined = false;
    SymbolEntry definition;
    std::vector<PendingReference> pending;  // oldest first
  };

  std::unordered_map<std::string, NameSlot> slots_;
  std::uint64_t nextSequence_ = 0;
};

}  // namespace quarnel
