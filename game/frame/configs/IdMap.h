#pragma once
// The rows of a map table: keyed by the id text they stand under in the file,
// kept in file order, found by id text through a hash index.
//
//   if (const Configs::MapAllData* row = table->mDataMap.Find("3")) Open(row->map_scene);
//   for (const auto& [id, row] : table->mDataMap) Log(id, row.world_title);
//   const std::vector<Configs::MapAllData>& rows = table->mDataMap.values();
#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Configs {

template <class Row>
class IdMap {
 public:
  struct Entry {
    const std::string& first;  // the id text
    const Row& second;
  };
  class Iterator {
   public:
    Iterator(const IdMap* map, std::size_t i) : map_(map), i_(i) {}
    Entry operator*() const { return {map_->ids_[i_], map_->rows_[i_]}; }
    Iterator& operator++() {
      ++i_;
      return *this;
    }
    bool operator==(const Iterator& other) const = default;

   private:
    const IdMap* map_;
    std::size_t i_;
  };

  const Row* Find(std::string_view id) const {
    auto it = index_.find(std::string(id));
    return it == index_.end() ? nullptr : &rows_[it->second];
  }
  bool Contains(std::string_view id) const { return Find(id) != nullptr; }
  std::size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }
  // In file order.
  const std::vector<Row>& values() const { return rows_; }
  const std::vector<std::string>& ids() const { return ids_; }
  Iterator begin() const { return {this, 0}; }
  Iterator end() const { return {this, rows_.size()}; }

  // A repeated id replaces the row in its first place.
  void Insert(std::string id, Row row) {
    if (auto it = index_.find(id); it != index_.end()) {
      rows_[it->second] = std::move(row);
      return;
    }
    index_.emplace(id, rows_.size());
    ids_.push_back(std::move(id));
    rows_.push_back(std::move(row));
  }

 private:
  std::vector<std::string> ids_;
  std::vector<Row> rows_;
  std::unordered_map<std::string, std::size_t> index_;
};

// The two kinds of table class: rows by id text, or rows in a list.
template <class T>
concept MapTable = requires(T t) {
  typename T::Row;
  { t.mDataMap } -> std::same_as<IdMap<typename T::Row>&>;
};
template <class T>
concept ListTable = requires(T t) {
  typename T::Row;
  { t.mDataList } -> std::same_as<std::vector<typename T::Row>&>;
};

}  // namespace Configs
