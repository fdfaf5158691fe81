#pragma once
// How the table reader turns one JSON value into a field, and what it says
// when the value does not fit: types are strict (a text where an int belongs
// is an error, never a conversion) except in a field marked lenient.
#include <nlohmann/json.hpp>

#include <climits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Strings.h"

namespace Configs {

namespace detail {

// Only small values are ever held whole: a list field's array, or a value of
// the wrong shape to be shown in the reason.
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
    if (j.is_string())
      out = j.get<std::string>();
    else
      out.reset();
  } else {
    if (!ReadValue(j, out, "", nullptr)) out = V{};
  }
}

}  // namespace detail

}  // namespace Configs
