/*
 * Turns mouse presses into button feedback on world objects. On button down, Update stores the
 * name under the pointer and Press changes that object; on button up, Release undoes it and a
 * second lookup decides whether it was a click. Objects are found by name each time, so button
 * names need to be unique. The saved scale and material hold a single press at a time.
 */
#include "game/frame/ui/ButtonsScript.h"

#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Renderer.h"

namespace game::frame {
namespace {

// Distance handed to ScreenToWorldPoint; only x and y of the resulting point are used.
constexpr float kRayDepth = 10;
constexpr float kRayLength = 500;

// Skips the visual feedback only; Update still logs the click.
bool Skipped(const std::string& objectName) { return objectName == "PlayerName"; }

}  // namespace

// The ray from the camera runs along its view; in this 2D world that is the
// point under the pointer, taken when it lies within the ray's reach.
std::string ButtonsScript::RaycastName() {
  engine::GameObject* cameraObject = engine::GameObject::Find("Main Camera");
  engine::Camera* camera = cameraObject ? cameraObject->GetComponent<engine::Camera>() : nullptr;
  if (!camera) return {};
  engine::Vector3 screen = engine::Input::mousePosition();
  engine::Vector3 point = camera->ScreenToWorldPoint({screen.x, screen.y, kRayDepth});
  engine::Collider2D* hit = engine::Physics2D::OverlapPoint({point.x, point.y});
  if (!hit) return {};
  float depth = hit->transform()->position().z - camera->transform()->position().z;
  if (std::abs(depth) > kRayLength) return {};
  return hit->gameObject()->name();
}

void ButtonsScript::Update() {
  if (engine::Input::GetMouseButtonDown(0)) {
    // Stored even when empty, so a press on empty space clears the old name and the matching
    // release does nothing.
    clickedOn = RaycastName();
    if (!clickedOn.empty()) Press(clickedOn);
  } else if (engine::Input::GetMouseButtonUp(0)) {
    if (clickedOn.empty()) return;
    // Restores the object that was pressed, wherever the pointer is now; only the click depends on
    // still being over it.
    Release(clickedOn);
    if (RaycastName() == clickedOn) engine::Log::Info("[ButtonsScript] clicked " + clickedOn);
  }
}

void ButtonsScript::Press(const std::string& objectName) {
  if (Skipped(objectName)) return;
  engine::GameObject* target = engine::GameObject::Find(objectName);
  if (!target) return;
  engine::Transform* t = target->transform();
  scaleSave = t->localScale();
  // Scales all three axes, so (2, 2, 1) becomes (1.6, 1.6, 0.8).
  t->SetLocalScale(scaleSave * 0.8f);
  auto* renderer = target->GetComponent<engine::Renderer>();
  if (!renderer) return;
  std::shared_ptr<engine::Material> shared = renderer->sharedMaterial();
  // Works on copies because other renderers may use the shared material. Release puts back this
  // copy, not the original instance.
  save = std::make_shared<engine::Material>(shared ? *shared : engine::Material{});
  auto pressed = std::make_shared<engine::Material>(*save);
  pressed->color.r -= 0.2f;
  pressed->color.g -= 0.2f;
  pressed->color.b -= 0.2f;
  renderer->SetSharedMaterial(pressed);
}

void ButtonsScript::Release(const std::string& objectName) {
  if (Skipped(objectName)) return;
  engine::GameObject* target = engine::GameObject::Find(objectName);
  if (!target) return;
  target->transform()->SetLocalScale(scaleSave);
  if (auto* renderer = target->GetComponent<engine::Renderer>(); renderer && save)
    renderer->SetSharedMaterial(save);
}

}  // namespace game::frame
