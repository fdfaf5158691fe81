#pragma once
// A small flat hash map keyed by object identity (a pointer that is compared,
// never dereferenced, and never null). One probe sequence in one small array:
// per-owner lookups stay cheap when thousands of owners come and go in one
// frame, where a node-based map allocates and misses the cache on every insert.
//
//   PointerMap<Entry*> firstOf;
//   firstOf[component] = entry;
//   if (Entry** first = firstOf.Find(component)) ...;   firstOf.Erase(component);
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

template <class V>
class PointerMap {
 public:
  V* Find(const void* key) {
    if (slots_.empty()) return nullptr;
    for (std::size_t i = Home(key);; i = Next(i)) {
      Slot& s = slots_[i];
      if (s.key == key) return &s.value;
      if (!s.key) return nullptr;
    }
  }
  const V* Find(const void* key) const { return const_cast<PointerMap*>(this)->Find(key); }

  // The value for `key`, default-made when it is new.
  V& operator[](const void* key) {
    if ((size_ + 1) * 4 > slots_.size() * 3) Grow();
    std::size_t i = Home(key);
    for (; slots_[i].key; i = Next(i))
      if (slots_[i].key == key) return slots_[i].value;
    slots_[i] = Slot{key, V{}};
    ++size_;
    return slots_[i].value;
  }

  void Erase(const void* key) {
    if (slots_.empty()) return;
    std::size_t hole = Home(key);
    for (; slots_[hole].key != key; hole = Next(hole))
      if (!slots_[hole].key) return;
    // Shift later members of the probe run back so no lookup stops early.
    for (std::size_t i = Next(hole); slots_[i].key; i = Next(i)) {
      std::size_t home = Home(slots_[i].key);
      if (((i - home) & Mask()) >= ((i - hole) & Mask())) {
        slots_[hole] = slots_[i];
        hole = i;
      }
    }
    slots_[hole] = Slot{};
    --size_;
  }

  void Clear() {
    slots_.clear();
    size_ = 0;
  }
  std::size_t size() const { return size_; }

 private:
  struct Slot {
    const void* key = nullptr;  // null: free
    V value{};
  };

  std::size_t Mask() const { return slots_.size() - 1; }
  std::size_t Next(std::size_t i) const { return (i + 1) & Mask(); }
  std::size_t Home(const void* key) const {
    // Fibonacci hashing of the address: allocations share their low bits.
    auto bits = reinterpret_cast<std::uintptr_t>(key) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(bits >> (64 - std::countr_zero(slots_.size())));
  }
  void Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 16 : old.size() * 2, Slot{});
    size_ = 0;
    for (Slot& s : old)
      if (s.key) (*this)[s.key] = s.value;
  }

  std::vector<Slot> slots_;  // a power of two in size, at most three quarters full
  std::size_t size_ = 0;
};

}  // namespace engine
