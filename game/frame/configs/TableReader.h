#pragma once
// Reads a table file: one JSON object whose "mDataMap" maps id texts to rows
// (or, for list tables, whose "mDataList" is an array of rows), each row
// mapped onto its fields by name. Types are strict: a text where an int
// belongs is an error, never a conversion, except in a field marked lenient.
//
//   std::string why;
//   std::shared_ptr<Configs::MapAll> table = Configs::ReadTable<Configs::MapAll>(text, &why);
//   if (!table) Report(why);   // e.g. mDataMap["3"].world_index: expected an integer, found string
#include <nlohmann/json.hpp>

#include <climits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "engine/core/Strings.h"
#include "engine/util/BoundedJson.h"
#include "game/frame/configs/IdMap.h"
#include "game/frame/configs/RowFields.h"

namespace Configs {

namespace detail {

// Objects are sorted maps, so member lookups are logarithmic; the file's row
// order comes from the member names seen during the parse (an ordered map
// would make reading a table quadratic in its rows).
using Json = nlohmann::json;

inline std::string Found(const Json& j) {
  std::string shown = j.dump();
  if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
  return std::string(j.type_name()) + " " + shown;
}

template <class V>
bool ReadValue(const Json& j, V& out, const std::string& where, std::string* error) {
  auto fail = [&](std::string_view expected) {
    if (error) *error = where + ": expected " + std::string(expected) + ", found " + Found(j);
    return false;
  };
  if constexpr (std::is_same_v<V, int>) {
    if (!j.is_number_integer()) return fail("an integer");
    bool inRange = j.is_number_unsigned()
                       ? j.get<unsigned long long>() <= INT_MAX
                       : j.get<long long>() >= INT_MIN && j.get<long long>() <= INT_MAX;
    if (!inRange) return fail("an integer within 32 bits");
    out = static_cast<int>(j.get<long long>());
  } else if constexpr (std::is_same_v<V, float>) {
    if (!j.is_number()) return fail("a number");
    out = static_cast<float>(j.get<double>());
  } else if constexpr (std::is_same_v<V, bool>) {
    if (!j.is_boolean()) return fail("true or false");
    out = j.get<bool>();
  } else if constexpr (std::is_same_v<V, std::string>) {
    if (!j.is_string()) return fail("a text");
    out = j.get<std::string>();
  } else if constexpr (std::is_same_v<V, std::optional<std::string>>) {
    if (!j.is_string()) return fail("a text");
    out = j.get<std::string>();
  } else {
    if (!j.is_array()) return fail("an array");
    out.clear();
    for (std::size_t i = 0; i < j.size(); ++i) {
      typename V::value_type item{};
      if (!ReadValue(j[i], item, where + "[" + std::to_string(i) + "]", error)) return false;
      out.push_back(std::move(item));
    }
  }
  return true;
}

// A lenient field never fails its table (see Field::lenient).
template <class V>
void ReadLenient(const Json& j, V& out) {
  if constexpr (std::is_same_v<V, int>) {
    if (j.is_string()) {
      if (!engine::Strings::TryParseInt(j.get<std::string>(), out)) out = 0;
    } else if (!ReadValue(j, out, "", nullptr)) {
      out = 0;
    }
  } else if constexpr (std::is_same_v<V, std::string>) {
    out = j.is_string() ? j.get<std::string>() : std::string();
  } else if constexpr (std::is_same_v<V, std::optional<std::string>>) {
    if (j.is_string()) out = j.get<std::string>();
    else out.reset();
  } else {
    if (!ReadValue(j, out, "", nullptr)) out = V{};
  }
}

// Members the row class lacks are ignored; a missing or null member keeps
// the field's zero value.
template <class Row>
bool ReadRow(const Json& j, Row& row, const std::string& where, std::string* error) {
  if (!j.is_object()) {
    if (error) *error = where + ": expected a row object, found " + Found(j);
    return false;
  }
  for (const Field<Row>& field : Row::Fields().all()) {
    auto it = j.find(std::string(field.name));
    if (it == j.end() || it->is_null()) continue;
    if (field.lenient) {
      std::visit([&](auto member) { ReadLenient(*it, row.*member); }, field.member);
      continue;
    }
    std::string at = where + "." + std::string(field.name);
    bool ok = std::visit([&](auto member) { return ReadValue(*it, row.*member, at, error); },
                         field.member);
    if (!ok) return false;
  }
  return true;
}

}  // namespace detail

// Null, with the reason in `error`, when the text is not a table of T.
template <class T>
requires MapTable<T> || ListTable<T> std::shared_ptr<T> ReadTable(std::string_view text,
                                                                  std::string* error) {
  using Row = typename T::Row;
  std::vector<std::string> rowOrder;  // ids under "mDataMap", in file order
  bool inDataMap = false;
  auto onKey = [&](int depth, const std::string& key) {
    if (depth == 1)
      inDataMap = key == "mDataMap";
    else if (depth == 2 && inDataMap)
      rowOrder.push_back(key);
  };
  detail::Json root = engine::ParseBoundedJson<detail::Json>(text, T::Name, error, onKey);
  if (root.is_discarded()) return nullptr;
  if (!root.is_object()) {
    if (error) *error = "expected a JSON object, found " + detail::Found(root);
    return nullptr;
  }
  auto table = std::make_shared<T>();
  if constexpr (MapTable<T>) {
    auto it = root.find("mDataMap");
    if (it == root.end() || it->is_null()) return table;
    if (!it->is_object()) {
      if (error) *error = "mDataMap: expected an object, found " + detail::Found(*it);
      return nullptr;
    }
    // A repeated id holds its last row, in the place where it first stood.
    std::unordered_set<std::string_view> done;
    for (const std::string& id : rowOrder) {
      auto value = it->find(id);
      if (value == it->end() || !done.insert(id).second) continue;
      Row row{};
      if (!detail::ReadRow(*value, row, "mDataMap[\"" + id + "\"]", error)) return nullptr;
      table->mDataMap.Insert(id, std::move(row));
    }
  } else {
    auto it = root.find("mDataList");
    if (it == root.end() || it->is_null()) return table;
    if (!it->is_array()) {
      if (error) *error = "mDataList: expected an array, found " + detail::Found(*it);
      return nullptr;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
      Row row{};
      if (!detail::ReadRow((*it)[i], row, "mDataList[" + std::to_string(i) + "]", error))
        return nullptr;
      table->mDataList.push_back(std::move(row));
    }
  }
  return table;
}

}  // namespace Configs
