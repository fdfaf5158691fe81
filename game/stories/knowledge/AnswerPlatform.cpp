/*
 * Runs one plank of an answer row. Setup ties it to an option and a zone, and a player's contact
 * is passed on to that zone. The plank judges nothing itself: Collapse and HighlightCorrect only
 * show a verdict reached elsewhere.
 */
#include "game/stories/knowledge/AnswerPlatform.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/Material.h"
#include "game/stories/knowledge/KnowledgeContact.h"
#include "game/stories/knowledge/KnowledgePlatformZone.h"

namespace ViveradovUdiri::Platforming {

namespace {

// The platform's solid collider: the one the player stands on, not its trigger.
engine::Collider2D* SolidCollider(const engine::GameObject& obj) {
  for (engine::Collider2D* c : obj.GetComponents<engine::Collider2D>())
    if (!c->isTrigger()) return c;
  return nullptr;
}

}  // namespace

void AnswerPlatform::Setup(const std::string& key, const std::string& text,
                           KnowledgePlatformZone* owner) {
  assignedOptionKey = key;
  zone = owner;
  if (auto* label = optionDisplay.Get()) label->text = key + ". " + text;
  // A plank that gave way for an earlier question must be solid again before it offers a new
  // option.
  ResetPlatform();
}

void AnswerPlatform::ResetPlatform() {
  isCollapsed = false;
  if (auto* c = SolidCollider(*gameObject())) c->SetEnabled(true);
  if (auto* r = GetComponent<engine::Renderer>()) r->SetEnabled(true);
}

void AnswerPlatform::Collapse() {
  if (isCollapsed) return;
  isCollapsed = true;
  engine::Log::Info("Platform " + assignedOptionKey + " collapsing!");
  // Only the solid collider goes off, so the player falls through while the plank stays visible in
  // red.
  if (auto* c = SolidCollider(*gameObject())) c->SetEnabled(false);
  Tint({1, 0, 0, 1});
}

void AnswerPlatform::HighlightCorrect() { Tint({0, 1, 0, 1}); }

void AnswerPlatform::Tint(engine::Color color) {
  if (auto* r = GetComponent<engine::Renderer>()) r->material().color = color;
}

void AnswerPlatform::OnTriggerEnter2D(engine::Collider2D& other) {
  // Collapse leaves the trigger on, so the flag is what stops a fallen plank from answering again.
  if (!IsPlayerContact(other) || isCollapsed) return;
  if (auto* owner = zone.Get()) owner->OnPlayerStepOnPlatform(this);
}

}  // namespace ViveradovUdiri::Platforming
