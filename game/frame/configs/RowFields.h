#pragma once
// The fields of a row class by name: one table per row class, used both to
// read rows from JSON and to look rows up by a field named at run time.
//
//   const auto* field = Configs::MapAllData::Fields().Find("world_index");
//   bool hit = field && Configs::FieldMatches(row, *field, Configs::ConfigValue(3), false);
//   for (const auto& f : Configs::MapAllData::Fields().all()) Describe(f.name);
#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "game/frame/configs/ConfigValue.h"

namespace Configs {

template <class Row>
using FieldMember =
    std::variant<int Row::*, float Row::*, bool Row::*, std::string Row::*,
                 std::optional<std::string> Row::*, std::vector<int> Row::*,
                 std::vector<float> Row::*, std::vector<std::string> Row::*>;

template <class Row>
struct Field {
  std::string_view name;
  FieldMember<Row> member;
  // Read leniently, for the few fields whose readers say so: an int field's
  // text is its decimal number (0 when it is none) and any other value 0; a
  // string field's value that is not text is no text.
  bool lenient = false;
};

template <class Row>
class RowFields {
 public:
  RowFields(std::initializer_list<Field<Row>> fields) : fields_(fields) {}

  // Exact, case-sensitive name; null when the row class has no such field.
  const Field<Row>* Find(std::string_view name) const {
    auto it = std::find_if(fields_.begin(), fields_.end(),
                           [&](const Field<Row>& f) { return f.name == name; });
    return it == fields_.end() ? nullptr : &*it;
  }
  const std::vector<Field<Row>>& all() const { return fields_; }

 private:
  std::vector<Field<Row>> fields_;
};

// Same type and equal. Lists never equal a value. With `nothingMatchesEmpty`
// "no value" matches a text or list that holds nothing; otherwise "no value"
// matches no field at all. A text that may be missing (std::optional) tells
// missing from empty: "no value" matches only the missing one, and no text,
// not even "", equals a missing one.
template <class Row>
bool FieldMatches(const Row& row, const Field<Row>& field, const ConfigValue& value,
                  bool nothingMatchesEmpty) {
  return std::visit(
      [&](auto member) -> bool {
        using T = std::remove_cvref_t<decltype(row.*member)>;
        const T& held = row.*member;
        if constexpr (std::is_same_v<T, int> || std::is_same_v<T, float> ||
                      std::is_same_v<T, bool>) {
          const T* wanted = value.As<T>();
          return wanted && *wanted == held;
        } else if constexpr (std::is_same_v<T, std::string>) {
          if (value.IsNothing()) return nothingMatchesEmpty && held.empty();
          const std::string* wanted = value.As<std::string>();
          return wanted && *wanted == held;
        } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
          if (value.IsNothing()) return nothingMatchesEmpty && !held;
          const std::string* wanted = value.As<std::string>();
          return wanted && held && *wanted == *held;
        } else {
          return value.IsNothing() && nothingMatchesEmpty && held.empty();
        }
      },
      field.member);
}

}  // namespace Configs
