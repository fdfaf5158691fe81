/*
 * Finds what lies under the pointer with a single ray cast; the name lookup is built on the object
 * lookup, so both agree on a miss.
 */
#include "game/runner/menus/PointerPick.h"

#include <limits>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Physics.h"

namespace game::runner::menus {

engine::GameObject* PointerPick::Object() {
  engine::Camera* camera = engine::Camera::main();
  // With no main camera the pick counts as over nothing.
  if (!camera) return nullptr;
  const engine::Ray ray = camera->ScreenPointToRay(engine::Input::mousePosition());
  auto hit = engine::Physics::Raycast(ray, std::numeric_limits<float>::infinity());
  return hit ? hit->collider->gameObject() : nullptr;
}

std::string PointerPick::Name() {
  engine::GameObject* obj = Object();
  return obj ? obj->name() : std::string();
}

}  // namespace game::runner::menus
