/*
 * Groups a text, an object reference with a separate id text, a position, a colour and a number
 * list that starts with three entries.
 */
#pragma once
// A plain developer record without behaviour.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game::devtools {

struct TestClass {
  std::string myString;
  engine::Ref<engine::GameObject> go;
  std::string go_id;
  engine::Vector3 somePosition;
  engine::Color color;
  std::vector<std::int32_t> myArray{2, 43, 12};
};

}  // namespace game::devtools
