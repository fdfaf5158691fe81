/*
 * Finds the object under a finished tap and supplies the routines that answer it, a pulse and a
 * delayed scene load. A screen polls Tapped, then starts Pulse and LoadAfter side by side. No
 * state is kept here: the lock belongs to the caller and must outlive the pulse.
 */
#include "game/sidegames/restaurant/menus/RestaurantTaps.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Physics.h"

namespace game::sidegames::restaurant {

engine::GameObject* RestaurantTaps::Tapped() {
  engine::Vector3 at;
  if (engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Ended) {
    const engine::Vector2 p = engine::Input::GetTouch(0).position;
    at = {p.x, p.y, 0};
  } else if (engine::Input::GetMouseButtonUp(0)) {
    at = engine::Input::mousePosition();
  } else {
    return nullptr;
  }
  auto* camera = engine::Camera::main();
  if (!camera) return nullptr;
  auto hit = engine::Physics::Raycast(camera->ScreenPointToRay(at), 1e9f);
  return hit && hit->collider ? hit->collider->gameObject() : nullptr;
}

engine::Routine RestaurantTaps::LoadAfter(double seconds, std::string scene) {
  co_await engine::WaitForSeconds{seconds};
  // An empty name is resolved after the wait, so it means the scene active at that moment.
  engine::SceneManager::LoadScene(scene.empty() ? engine::SceneManager::GetActiveScene().name() : scene);
}

// Eases in and out: 0.5 gives 0.75 - 0.25 = 0.5. The clamp absorbs a last step past 1.
float RestaurantTaps::Smooth(float t) {
  const float u = std::clamp(t, 0.f, 1.f);
  return 3 * u * u - 2 * u * u * u;
}

engine::Routine RestaurantTaps::Pulse(engine::Ref<engine::GameObject> button, float speed, bool* lock) {
  if (!button) co_return;
  if (lock) *lock = false;
  const engine::Vector3 start = button->transform()->localScale();
  auto scaleBy = [&](float f) {
    // The button can vanish during the pulse, for instance with its scene, so it is checked on
    // every step. Depth keeps its size.
    if (button) button->transform()->SetLocalScale({start.x * f, start.y * f, start.z});
  };
  // Time is added before scaling, so the last pass has t above 1 and lands on exactly 1.1.
  for (float t = 0; t <= 1;) {
    t += float(engine::Time::deltaTime()) * speed;
    scaleBy(1 + 0.1f * Smooth(t));
    co_await engine::NextFrame{};
  }
  for (float r = 0; r <= 1;) {
    r += float(engine::Time::deltaTime()) * speed;
    scaleBy(1.1f - 0.1f * Smooth(r));
    co_await engine::NextFrame{};
  }
  if (lock) *lock = true;
}

}  // namespace game::sidegames::restaurant
