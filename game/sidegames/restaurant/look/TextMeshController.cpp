/*
 * Drives a text that grows, rises and then destroys its own object. Spawn copies a template and
 * sets the copy's text; Start launches the scaleUp routine, which puts the text on the label once
 * and then moves it frame by frame. The text therefore has to be set before Start runs.
 */
#include "game/sidegames/restaurant/look/TextMeshController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"

namespace game::sidegames::restaurant {

void TextMeshController::Spawn(const engine::Ref<engine::GameObject>& floatingText, engine::Vector3 at,
                               std::string text) {
  if (!floatingText) return;
  engine::GameObject* copy = engine::Instantiate(floatingText.Get(), at, engine::Quaternion::identity());
  if (auto* floating = copy->GetComponent<TextMeshController>()) floating->myText = std::move(text);
}

void TextMeshController::Start() {
  startScale = transform()->localScale();
  StartRoutine(scaleUp());
}

// Per-frame steps, as the round runs at a fixed target rate; only the
// drift's end counts game time.
engine::Routine TextMeshController::scaleUp() {
  if (auto* label = gameObject()->GetComponent<engine::TextMesh>()) label->text = myText;
  engine::Transform* t = transform();
  // From a width of 1 this takes 23 steps (22 × 0.045 only reaches 1.99) and so rises 23 × 0.025 =
  // 0.575; a template already 2 wide goes straight to the drift.
  while (t->localScale().x < 2) {
    engine::Vector3 s = t->localScale();
    t->SetLocalScale({s.x + 0.045f, s.y + 0.045f, s.z});
    t->SetPosition(t->position() + engine::Vector3{0, 0.025f, 0});
    co_await engine::NextFrame{};
  }
  for (double drifted = 0; drifted < 2; drifted += engine::Time::deltaTime()) {
    t->SetPosition(t->position() + engine::Vector3{0, 0.01f, 0});
    co_await engine::NextFrame{};
  }
  engine::Destroy(gameObject());
}

}  // namespace game::sidegames::restaurant
