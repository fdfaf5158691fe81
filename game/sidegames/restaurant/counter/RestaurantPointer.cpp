/*
 * Turns mouse and touch input into the pointer rules of the counter and guards the one hand its
 * stations share. A press becomes a camera ray, and PickUp compares the object it meets with the
 * caller before it marks the hand as taken. The hand stays taken until EmptyHandOnRelease sees the
 * pointer up, so that call has to run every frame, ahead of the stations that ask for the hand.
 * The remaining functions move, measure, colour and tag objects without touching that state.
 */
#include "game/sidegames/restaurant/counter/RestaurantPointer.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "engine/core/Camera.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Physics.h"
#include "engine/render/SpriteRenderer.h"
#include "game/sidegames/restaurant/round/PauseManager.h"

namespace game::sidegames::restaurant {
namespace {

// The tags of the restaurant's scenes; anything else is refused as the
// project's tag list would.
constexpr std::array<std::string_view, 18> kDefinedTags = {
    "Untagged",        "GameController",      "customer",     "serverPlate",    "grill",
    "trashbin",        "ingredient",          "rawIngredient", "deliveryQueueItem", "overburnedIngredient",
    "candy",           "buyMoreCandy",        "deliveryCandy", "sideRequest",    "rawSideRequest",
    "deliverySideRequest", "coffeeMaker", "levelSelectionItem"};

// The comparison is exact, including upper and lower case. A new tag has to be added to
// kDefinedTags first, or objects keep their old one.
void SetTagOrThrow(engine::GameObject& obj, const std::string& tag) {
  if (std::find(kDefinedTags.begin(), kDefinedTags.end(), tag) == kDefinedTags.end())
    throw std::invalid_argument("Tag: " + tag + " is not defined.");
  obj.SetTag(tag);
}

engine::GameObject* RayHit(engine::Vector3 screen) {
  auto* camera = engine::Camera::main();
  if (!camera) return nullptr;
  auto hit = engine::Physics::Raycast(camera->ScreenPointToRay({screen.x, screen.y, 0}), 1e9f);
  return hit && hit->collider ? hit->collider->gameObject() : nullptr;
}

}  // namespace

// Name and tag must both match, since many objects share a tag. The hand is tested first, so a
// second caller in the same frame is turned away once one has succeeded.
bool RestaurantPointer::PickUp(const engine::GameObject& mine, std::string_view tag) {
  if (inHand_) return false;
  engine::GameObject* hit = PressHit();
  if (!hit || !hit->CompareTag(tag) || hit->name() != mine.name()) return false;
  inHand_ = true;
  return true;
}

void RestaurantPointer::EmptyHandOnRelease() {
  if (Released()) inHand_ = false;
}

engine::GameObject* RestaurantPointer::PressHit() {
  // The pause panel does not cover the whole counter: nothing takes a press.
  if (PauseManager::isPaused) return nullptr;
  // A touch counts while it moves, not when it lands. A resting touch falls through to the mouse
  // button test below.
  if (engine::Input::touchCount() > 0) {
    const engine::Touch t = engine::Input::GetTouch(0);
    if (t.phase == engine::TouchPhase::Moved) return RayHit({t.position.x, t.position.y, 0});
  }
  if (engine::Input::GetMouseButtonDown(0)) return RayHit(engine::Input::mousePosition());
  return nullptr;
}

void RestaurantPointer::Follow(engine::Transform& moved) {
  auto* camera = engine::Camera::main();
  if (!camera) return;
  // The depth of the converted point is dropped for a fixed z of -0.5, so a carried item keeps one
  // depth wherever it goes.
  engine::Vector3 p = camera->ScreenToWorldPoint(engine::Input::mousePosition());
  moved.SetPosition({p.x, p.y, -0.5f});
}

bool RestaurantPointer::Released() {
  return engine::Input::touchCount() == 0 && !engine::Input::GetMouseButton(0);
}

float RestaurantPointer::Distance(const engine::GameObject* a, const engine::GameObject* b) {
  // A missing object counts as very far away, so a test such as "closer than 1" fails without a
  // null check by the caller.
  if (!a || !b) return 1e9f;
  return engine::Vector3::Distance(a->transform()->position(), b->transform()->position());
}

void RestaurantPointer::Highlight(engine::GameObject* target, bool near) {
  SetColor(target, near ? engine::Color{0.5f, 0.5f, 0.5f, 1} : engine::Color::white());
}

void RestaurantPointer::SetColor(engine::GameObject* target, engine::Color color) {
  if (!target) return;
  // Colours the first sprite renderer found, inactive ones included; further renderers keep their
  // colour.
  if (auto* r = target->GetComponentInChildren<engine::SpriteRenderer>(true)) r->material().color = color;
}

void RestaurantPointer::SetAlpha(engine::GameObject* target, float alpha) {
  if (!target) return;
  if (auto* r = target->GetComponentInChildren<engine::SpriteRenderer>(true)) r->material().color.a = alpha;
}

void RestaurantPointer::SafeSetTag(std::string_view owner, engine::GameObject& obj, const std::string& tag) {
  // The check throws before the tag is set, so the object is unchanged when the warning is
  // written, and the exception does not reach the caller.
  try {
    SetTagOrThrow(obj, tag);
  } catch (const std::exception& e) {
    engine::Log::Warning("[" + std::string(owner) + "] 尝试设置未定义的Tag: " + tag + ". 已跳过。\n" + e.what());
  }
}

}  // namespace game::sidegames::restaurant
