#pragma once
// The pick of the older runner screens: a 3D ray from the main camera
// through the pointer, without a length limit; the first volume it meets.
//
//   if (engine::Input::GetMouseButtonUp(0)) Act(PointerPick::Name());
//   engine::GameObject* pressed = PointerPick::Object();   // null over nothing
#include <string>

namespace engine {
class GameObject;
}

namespace game::runner::menus {

struct PointerPick {
  static engine::GameObject* Object();
  // The object's name, "" over nothing.
  static std::string Name();
};

}  // namespace game::runner::menus
