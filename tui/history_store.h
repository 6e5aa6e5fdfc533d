#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>

namespace tui {

/// The earlier entries of input lines, one list per history id, newest
/// first. An entry added again moves to the front instead of appearing
/// twice; empty texts are not kept; each list keeps at most capacity
/// entries and forgets the oldest beyond that. Lives as long as the
/// program; nothing is saved.
class HistoryStore {
 public:
  /// Entries kept per id (our choice: a screenful of the list, and more).
  static constexpr std::size_t defaultCapacity = 30;

  explicit HistoryStore(std::size_t capacity = defaultCapacity) : capacity_(capacity) {}

  void add(std::uint16_t id, std::string_view text);
  std::size_t count(std::uint16_t id) const;
  /// Entry index of the id's list (0 the newest); empty when out of range.
  std::string entry(std::uint16_t id, std::size_t index) const;
  void clear() { lists_.clear(); }

 private:
  std::size_t capacity_;
  std::map<std::uint16_t, std::deque<std::string>> lists_;
};

/// The program's history, shared by all history buttons.
HistoryStore& historyStore();

}  // namespace tui
