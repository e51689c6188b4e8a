#pragma once
// The store behind the engine's caches: entries by key, each with its size in
// bytes, kept within a budget. Adding an entry drops the least recently used
// ones that nobody else holds until the total fits again; an entry still in
// use (a node draws with it) stays, and costs nothing more than its user
// already does. Lookups make an entry the most recently used.
#include <cstddef>
#include <functional>
#include <iterator>
#include <list>
#include <unordered_map>
#include <utility>

namespace eng {

template <class Key, class Value>
class ByteBoundedMap {
 public:
  using InUse = std::function<bool(const Value&)>;
  ByteBoundedMap(std::size_t budget, InUse inUse) : budget_(budget), inUse_(std::move(inUse)) {}

  // Null when absent.
  Value* find(const Key& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    order_.splice(order_.begin(), order_, it->second.order);
    return &it->second.value;
  }
  // The same without making it the most recently used.
  const Value* peek(const Key& key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second.value;
  }
  // Adds or replaces the entry, then trims to the budget. True when older
  // entries were dropped to make room.
  bool insert(const Key& key, Value value, std::size_t bytes) {
    erase(key);
    order_.push_front(key);
    entries_.emplace(key, Entry{std::move(value), bytes, order_.begin()});
    bytes_ += bytes;
    return trim();
  }
  void erase(const Key& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return;
    bytes_ -= it->second.bytes;
    order_.erase(it->second.order);
    entries_.erase(it);
  }
  void clear() {
    entries_.clear();
    order_.clear();
    bytes_ = 0;
  }
  // Trims at once when the budget shrinks; true when something was dropped.
  bool setBudget(std::size_t budget) {
    budget_ = budget;
    return trim();
  }
  std::size_t budget() const { return budget_; }
  std::size_t bytes() const { return bytes_; }
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    Value value;
    std::size_t bytes;
    typename std::list<Key>::iterator order;
  };
  // True when something was dropped.
  bool trim() {
    bool dropped = false;
    for (auto it = order_.end(); bytes_ > budget_ && it != order_.begin();) {
      --it;
      auto entry = entries_.find(*it);
      if (inUse_(entry->second.value)) continue;
      bytes_ -= entry->second.bytes;
      entries_.erase(entry);
      it = order_.erase(it);
      dropped = true;
    }
    return dropped;
  }

  std::size_t budget_;
  InUse inUse_;
  std::size_t bytes_ = 0;
  std::unordered_map<Key, Entry> entries_;
  std::list<Key> order_;  // most recently used first
};

}  // namespace eng
