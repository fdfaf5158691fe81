#pragma once
// A JSON number read into an int only when it fits: a float is cast only
// inside the int range (a cast outside it is undefined), and no integer is
// silently wrapped.
//
//   if (auto n = engine::JsonInt(value)) size = *n; else LogOutOfRange(key);
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace engine {

// The int a number holds; nothing for a number outside the int range, NaN
// or anything that is not a number. A fractional value is cut toward zero.
template <class Json>
std::optional<int> JsonInt(const Json& value) {
  constexpr auto kMin = std::numeric_limits<int>::min();
  constexpr auto kMax = std::numeric_limits<int>::max();
  if (value.is_number_unsigned()) {
    const auto n = value.template get<std::uint64_t>();
    if (n > static_cast<std::uint64_t>(kMax)) return std::nullopt;
    return static_cast<int>(n);
  }
  if (value.is_number_integer()) {
    const auto n = value.template get<std::int64_t>();
    if (n < kMin || n > kMax) return std::nullopt;
    return static_cast<int>(n);
  }
  if (value.is_number_float()) {
    const double d = std::trunc(value.template get<double>());
    if (!(d >= double(kMin) && d <= double(kMax))) return std::nullopt;  // NaN fails too
    return static_cast<int>(d);
  }
  return std::nullopt;
}

}  // namespace engine
