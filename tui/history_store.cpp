/*
 * Keeps a bounded list of texts per id, which add reorders and trims while count and entry only
 * look up, so asking about an unknown id creates nothing.
 */
#include "tui/history_store.h"

#include <algorithm>

namespace tui {

void HistoryStore::add(std::uint16_t id, std::string_view text) {
  if (text.empty() || capacity_ == 0) return;
  std::deque<std::string>& list = lists_[id];
  auto old = std::find(list.begin(), list.end(), text);
  // With a capacity of 3, adding a to c, b, a gives a, c, b and drops nothing.
  if (old != list.end()) list.erase(old);
  list.emplace_front(text);
  while (list.size() > capacity_) list.pop_back();
}

std::size_t HistoryStore::count(std::uint16_t id) const {
  auto it = lists_.find(id);
  return it == lists_.end() ? 0 : it->second.size();
}

std::string HistoryStore::entry(std::uint16_t id, std::size_t index) const {
  auto it = lists_.find(id);
  if (it == lists_.end() || index >= it->second.size()) return std::string();
  return it->second[index];
}

HistoryStore& historyStore() {
  static HistoryStore store;
  return store;
}

}  // namespace tui
