#pragma once
// dynamic_cast from a component to T, with the answer remembered per
// dynamic type. The plain cast compares type names for every class it
// passes, and component lookups run it over every component of an object
// many times a frame; the answer (a fixed offset or none) depends on the
// component's most derived type alone.
//
//   if (auto* text = engine::ComponentCast<const engine::ui::Text>(component)) Draw(*text);
#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine {

template <class T, class From>
T* ComponentCast(From* from) {
  if (!from) return nullptr;
  struct Answer {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;
    bool is = false;
  };
  // A few dozen types meet each query; two types sharing a slot cost a cast.
  thread_local std::array<Answer, 64> answers{};
  const std::type_info* type = &typeid(*from);
  Answer& slot = answers[(reinterpret_cast<std::uintptr_t>(type) >> 4) % answers.size()];
  auto* bytes = reinterpret_cast<char*>(const_cast<std::remove_const_t<From>*>(from));
  if (slot.type == type)
    return slot.is ? reinterpret_cast<T*>(bytes + slot.offset) : nullptr;
  T* to = dynamic_cast<T*>(from);
  auto* at = reinterpret_cast<const char*>(to);
  slot = {type, to ? at - bytes : 0, to != nullptr};
  return to;
}

}  // namespace engine
