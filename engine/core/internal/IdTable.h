#pragma once
// Engine-only: every allocated object by instance id. Ids are handed out in
// order, so the table is cut into pages of consecutive ids: the objects of a
// scene built in one go share a few pages, and making or freeing them touches
// memory in order instead of all over one large hash table. A page goes when
// its last object does (but the newest page stays, for the next object).
//
//   table.Add(obj->GetInstanceID(), obj);
//   if (Object* o = table.Find(id)) ...;   table.Remove(id);
#include <cstddef>
#include <cstdint>

#include "engine/core/PointerMap.h"

namespace engine {

class Object;

class IdTable {
 public:
  IdTable() = default;
  IdTable(const IdTable&) = delete;
  IdTable& operator=(const IdTable&) = delete;
  ~IdTable() {
    for (std::uint64_t n = 0; n <= newest_; ++n)
      if (Page** p = pages_.Find(Key(n))) delete *p;
  }

  void Add(std::uint64_t id, Object* obj) {
    const std::uint64_t n = id >> kPageBits;
    Page* page = PageOf(n);
    if (!page) {
      page = new Page();
      pages_[Key(n)] = page;
      if (n > newest_) newest_ = n;
      cachedNumber_ = n;
      cached_ = page;
    }
    Object*& slot = page->slots[id & kSlotMask];
    if (!slot) ++page->used;
    slot = obj;
  }

  void Remove(std::uint64_t id) {
    const std::uint64_t n = id >> kPageBits;
    Page* page = PageOf(n);
    if (!page) return;
    Object*& slot = page->slots[id & kSlotMask];
    if (!slot) return;
    slot = nullptr;
    if (--page->used > 0 || n == newest_) return;
    pages_.Erase(Key(n));
    if (cached_ == page) cached_ = nullptr;
    delete page;
  }

  Object* Find(std::uint64_t id) const {
    Page* page = const_cast<IdTable*>(this)->PageOf(id >> kPageBits);
    return page ? page->slots[id & kSlotMask] : nullptr;
  }

 private:
  static constexpr unsigned kPageBits = 9;  // 512 ids, 4 KiB a page
  static constexpr std::uint64_t kSlotMask = (std::uint64_t{1} << kPageBits) - 1;
  struct Page {
    std::size_t used = 0;
    Object* slots[std::size_t{1} << kPageBits] = {};
  };
  // Page numbers are keys of a map of pointers: one more, so none is null.
  static const void* Key(std::uint64_t n) {
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(n + 1));
  }
  Page* PageOf(std::uint64_t n) {
    if (cached_ && cachedNumber_ == n) return cached_;
    Page** found = pages_.Find(Key(n));
    if (!found) return nullptr;
    cachedNumber_ = n;
    cached_ = *found;
    return cached_;
  }

  PointerMap<Page*> pages_;
  std::uint64_t newest_ = 0;
  std::uint64_t cachedNumber_ = 0;
  Page* cached_ = nullptr;
};

}  // namespace engine
