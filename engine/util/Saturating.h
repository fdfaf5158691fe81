#pragma once
// Sums of whole numbers that stop at the type's end instead of wrapping (a
// signed wrap is undefined): for totals built from stored or authored values.
//
//   points = engine::SaturatingAdd(points, bonus);   // INT_MAX + 1 stays INT_MAX
#include <limits>
#include <type_traits>

namespace engine {

template <class T>
  requires std::is_integral_v<T>
T SaturatingAdd(T a, T b) {
  T sum{};
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

template <class T>
  requires std::is_integral_v<T>
T SaturatingSub(T a, T b) {
  T difference{};
  if (!__builtin_sub_overflow(a, b, &difference)) return difference;
  return b < 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

}  // namespace engine
